#pragma once
// Put on a log-out button of a game screen: a press brings the start screen back in
// front of the player by activating the start-up controller's object. Nothing
// else happens: no session state is cleared, nothing is stored or sent.
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
}

class LogoutBtn : public engine::Behaviour {
 public:
  static constexpr const char* Name = "LogoutBtn";

  void Awake() override;
  void onClick();

 private:
  engine::Button* selfBtn = nullptr;
};
