#pragma once
// A pooled one-shot effect (sunshine, flower, box tap, firework, merge
// star): pops up with an overshoot, fades out, and goes back to its pool.
#include "data/enums/PoolEnums.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class SpriteRenderer;
}

class FxGridBurst : public engine::Behaviour {
 public:
  PoolEnums::PoolId poolId = PoolEnums::PoolId::None;
  engine::SpriteRenderer* sprite = nullptr;
  float fromScale = 0.3f;
  float toScale = 1.2f;
  float spinDegrees = 90.0f;
  double seconds = 0.45;

  void Play(engine::Vec3 position);
};
