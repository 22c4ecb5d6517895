#include "start/StartScreen.h"

#include "engine/core/Engine.h"
#include "engine/log/Logger.h"

StartScreen& StartScreen::current() { return engine::Engine::current().subsystem<StartScreen>(); }

bool StartScreen::show() {
  engine::GameObject* go = object_.get();
  if (!go) {
    engine::logWarn("StartScreen@@@ no start screen registered; nothing to show");
    return false;
  }
  go->setActive(true);
  return true;
}
