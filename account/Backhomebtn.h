#pragma once
// Put on a back-to-home button of a game screen: a press brings the start screen back in
// front of the player by activating the start-up controller's object. Nothing
// else happens: no session state is cleared, nothing is stored or sent.
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
}

class Backhomebtn : public engine::Behaviour {
 public:
  static constexpr const char* Name = "Backhomebtn";

  void Awake() override;
  void onClick();

 private:
  engine::Button* selfBtn = nullptr;
};
