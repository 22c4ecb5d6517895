#pragma once
// The one loop that moves every live bullet, in the late-update phase.
// It steps the bullets once per 0.0167 s of game time (several steps in a
// long frame, none in a frame that has not completed a step), so bullets fly
// at the same speed at 60 or 30 frames per second, follow the time scale and
// stand still while the game is paused.
#include <vector>

#include "engine/core/SingletonBehaviour.h"
#include "game/combat/IBullets.h"

class BulletsManager : public engine::SingletonBehaviour<BulletsManager> {
 public:
  static constexpr double kStepSeconds = 0.0167;
  // A long hitch is not caught up beyond this many steps in one frame.
  static constexpr int kMaxStepsPerFrame = 8;

  std::vector<IBullets*> iBullets;
  int size_bullets = 0;
  bool IsUpdate = true;

  void Register(IBullets* bullet);
  void UnRegister(IBullets* bullet);
  // One step of every bullet (the loop's body).
  void StepBullets();

  void LateUpdate() override;

 protected:
  void OnSingletonAwake() override { iBullets.reserve(1024); }
  void OnSingletonDestroy() override { IsUpdate = false; }

 private:
  double pending_ = 0;  // game time not yet stepped
};
