#pragma once
// A one-shot effect's look: each time it is shown it grows from `from` to
// `to` times its size and fades out over `seconds` (its pool returns it).
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

class FxBurst : public engine::Behaviour {
 public:
  float from = 0.4f;
  float to = 1.2f;
  float seconds = 0.3f;

  void OnEnable() override;

 private:
  engine::Tween grow_;
};
