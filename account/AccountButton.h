#pragma once
// Put on a button of a screen's layout: a press opens the account panel
// (PanelAccount) with the common controls. Without a button on its object it
// does nothing.
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
}

class AccountButton : public engine::Behaviour {
 public:
  static constexpr const char* Name = "AccountButton";

  void Awake() override;
  void onClick();

 private:
  engine::Button* selfBtn = nullptr;
};
