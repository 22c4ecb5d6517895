#pragma once
// A floating damage number: pops from half size with an overshoot, rises one
// unit in 0.5 s and goes back to its pool.
#include <string_view>

#include "data/enums/PoolEnums.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"
#include "engine/ui/WorldText.h"

class FxTextDamage : public engine::Behaviour {
 public:
  static constexpr float kDuration = 0.5f;

  engine::WorldText* text = nullptr;
  PoolEnums::PoolId PoolId = PoolEnums::PoolId::FxTextDamage;

  void Init(engine::Vec3 position, std::string_view value);

  void Awake() override;

 private:
  engine::Tween pop_, rise_;
};
