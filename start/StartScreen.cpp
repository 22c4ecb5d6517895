/*
 * Brings the registered start screen back to the front when OnBackToStart is sent. The constructor
 * adds the listener, and show activates the object that setObject last registered.
 */
#include "start/StartScreen.h"

#include "engine/core/Engine.h"
#include "engine/events/EventBus.h"
#include "engine/log/Logger.h"
#include "start/session/EVENT_TYPE.h"

StartScreen::StartScreen(engine::Engine& engine) {
  // Looks itself up at send time: the bus may outlive this subsystem at teardown.
  engine.subsystem<engine::EventBus>().add(ConstValue::EVENT_TYPE::OnBackToStart,
                                           [&engine](int, const engine::EventArgs&) {
                                             if (auto* s = engine.findSubsystem<StartScreen>()) s->show();
                                           });
}

StartScreen& StartScreen::current() { return engine::Engine::current().subsystem<StartScreen>(); }

bool StartScreen::show() {
  // The reference is weak, so a screen destroyed since it was registered reads as null and takes
  // the warning path.
  engine::GameObject* go = object_.get();
  if (!go) {
    engine::logWarn("StartScreen@@@ no start screen registered; nothing to show");
    return false;
  }
  go->setActive(true);
  return true;
}
