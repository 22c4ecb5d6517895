/*
 * Hooks the object's own Button at Awake, so that a press sends a StartScreenRequest to the
 * engine; without a Button nothing is registered.
 */
#include "account/Backhomebtn.h"

#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/ui/Button.h"
#include "start/session/StartScreenRequest.h"

void Backhomebtn::Awake() {
  selfBtn = getComponent<engine::Button>();
  if (selfBtn) selfBtn->addListener([this] { onClick(); });
}

void Backhomebtn::onClick() {
  engine::logDebug("Backhomebtn@@@click");
  StartScreenRequest::send(engine());
}
