/*
 * Sends the event only after checking that somebody handles it, so the return value tells the
 * caller whether the request had a listener.
 */
#include "start/session/StartScreenRequest.h"

#include "engine/core/Engine.h"
#include "engine/events/EventBus.h"
#include "engine/log/Logger.h"
#include "start/session/EVENT_TYPE.h"

bool StartScreenRequest::send(engine::Engine& engine) {
  auto& bus = engine.subsystem<engine::EventBus>();
  if (bus.handlerCount(ConstValue::EVENT_TYPE::OnBackToStart) == 0) {
    engine::logWarn("StartScreen@@@ no start screen registered; nothing to show");
    return false;
  }
  bus.send(ConstValue::EVENT_TYPE::OnBackToStart);
  return true;
}
