#pragma once
// Put on a button's object: after a press the button stays non-interactive for
// `delayTime` seconds of real time, so a player cannot send the same request
// twice in a row. The press itself reaches the button's other handlers as
// usual. The delay is a per-button setting of the layout ("props":
// {"delayTime": 3}); 3 seconds when the layout gives none.
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
}

class DelayBtn : public engine::Behaviour {
 public:
  static constexpr const char* Name = "DelayBtn";
  static constexpr float kDefaultDelay = 3.0f;

  float delayTime = kDefaultDelay;

  void Awake() override;
  void OnEnable() override;

  void onClick();

 private:
  engine::Routine reenableLater(double seconds);
  void reenable();

  engine::Button* curBtn = nullptr;
  engine::RoutineHandle tween;  // the pending re-enable
  bool listening_ = false;
  // Real time at which the pending re-enable is due; negative when none is.
  // Kept so that a delay running out while the object is inactive (which
  // stops its routines) still ends when the object comes back.
  double reenableAt_ = -1;
};
