#include "account/LogoutBtn.h"

#include "engine/log/Logger.h"
#include "engine/ui/Button.h"
#include "start/StartScreen.h"

void LogoutBtn::Awake() {
  selfBtn = getComponent<engine::Button>();
  if (selfBtn) selfBtn->addListener([this] { onClick(); });
}

void LogoutBtn::onClick() {
  engine::logDebug("LogoutBtn@@@click");
  StartScreen::current().show();
}
