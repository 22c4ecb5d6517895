#pragma once
// Sends its object back to the pool on its own `duration` seconds (game time)
// after each activation. A duration below 0.01 s leaves the return to the user.
#include "data/enums/PoolEnums.h"
#include "engine/scene/Behaviour.h"

class PoolComponent : public engine::Behaviour {
 public:
  PoolComponent() = default;
  PoolComponent(PoolEnums::PoolId id, float seconds) : poolID(id), duration(seconds) {}

  PoolEnums::PoolId poolID = PoolEnums::PoolId::None;
  float duration = 0;

  void ReturnPools();
  bool IsTimerRunning() const { return running_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool running_ = false;
  double elapsed_ = 0;
};
