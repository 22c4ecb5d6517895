#include "engine/net/ServicePump.h"

#include "engine/core/Engine.h"
#include "engine/host/IHostRuntime.h"
#include "engine/log/Logger.h"
#include "engine/net/IHttpTransport.h"
#include "engine/notify/INotifications.h"
#include "engine/platform/ProcessLauncher.h"
#include "engine/storage/IKeyValueStore.h"

namespace engine {

ServicePump& ServicePump::attach(Engine& engine) { return engine.subsystem<ServicePump>(); }

void ServicePump::onFrame(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  if (auto* http = engine_.service<IHttpTransport>()) http->poll();
  if (auto* host = engine_.service<IHostRuntime>()) host->poll();
  if (auto* notifications = engine_.service<INotifications>()) notifications->poll(engine_.applicationPaused());
  ProcessLauncher::reapFinished();
}

void ServicePump::flushStore() {
  // A checkpoint that fails loses nothing already written (the journal keeps
  // it), and this runs inside the engine's teardown, so report instead of throwing.
  auto* store = engine_.service<IKeyValueStore>();
  if (!store) return;
  try {
    store->flush();
  } catch (const StorageError& e) {
    logError("store flush failed: {}", e.what());
  }
}

void ServicePump::onApplicationPause(bool paused) {
  if (paused) flushStore();
}

void ServicePump::onApplicationQuit() { flushStore(); }

}  // namespace engine
