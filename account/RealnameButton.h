#pragma once
// Put on a button of a screen's layout: a press shows the verified name and
// the masked identity number (PanelRealnameA). Without a button on its object
// it does nothing.
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
}

class RealnameButton : public engine::Behaviour {
 public:
  static constexpr const char* Name = "RealnameButton";

  void Awake() override;
  void onClick();

 private:
  engine::Button* selfBtn = nullptr;
};
