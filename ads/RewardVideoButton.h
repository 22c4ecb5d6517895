#pragma once
// The player's way into a rewarded video: a button that starts a sequence and
// stays disabled until the sequence is over. Hidden in review mode, where no
// video may be offered. Attach it to an object that has a Button.
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
}

class RewardVideoButton final : public engine::Behaviour {
 public:
  void Awake() override;
  void OnEnable() override;
  void onClick();

 private:
  engine::Button* button_ = nullptr;
};
