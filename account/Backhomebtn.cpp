#include "account/Backhomebtn.h"

#include "engine/log/Logger.h"
#include "engine/ui/Button.h"
#include "start/StartScreen.h"

void Backhomebtn::Awake() {
  selfBtn = getComponent<engine::Button>();
  if (selfBtn) selfBtn->addListener([this] { onClick(); });
}

void Backhomebtn::onClick() {
  engine::logDebug("Backhomebtn@@@click");
  StartScreen::current().show();
}
