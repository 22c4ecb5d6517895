#include "engine/platform/RunLoop.h"

#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/storage/IKeyValueStore.h"

namespace engine {

bool RunLoop::running() const {
  if (engine_.quitRequested()) return false;
  if (options_.stopRequested && options_.stopRequested()) return false;
  if (options_.frames >= 0 && frames_ >= options_.frames) return false;
  // A small tolerance so that N seconds at a fixed step is exactly N * fps frames.
  if (options_.seconds >= 0 && seconds_ >= options_.seconds - 1e-9) return false;
  return true;
}

void RunLoop::step(double realDt) {
  engine_.step(realDt);
  ++frames_;
  seconds_ += realDt;
}

void RunLoop::finish() {
  if (finished_) return;
  finished_ = true;
  engine_.quit();
  // The quit hooks flush too; this covers engines without them. A failed
  // checkpoint loses nothing already written, so it is reported, not thrown.
  if (auto* store = engine_.service<IKeyValueStore>()) {
    try {
      store->flush();
    } catch (const StorageError& e) {
      logError("store flush at quit failed: {}", e.what());
    }
  }
}

}  // namespace engine
