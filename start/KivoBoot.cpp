/*
 * Holds the boot back in a coroutine until KivoHome reports stored consent, then asks the native
 * bridge to start the SDK.
 */
#include "start/KivoBoot.h"

#include "account/PanelPersonInfoTip.h"
#include "bridge/AndroidBridge.h"
#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/routine/PredicateWait.h"
#include "engine/ui/PanelManager.h"
#include "start/KivoHome.h"
#include "start/session/DeviceKeys.h"

void KivoBoot::Start() { startRoutine(boot()); }

engine::Routine KivoBoot::boot() {
  engine::Engine& e = engine();
  bool told = false;
  for (;;) {
    // Looked up afresh on each pass, since the controller may have gone during the wait.
    KivoHome* home = KivoHome::InstanceIn(e);
    if (!home) {
      engine::logError("KivoBoot@@@no start-up controller in the scene");
      co_return;
    }
    if (home->checkAgree()) break;
    // If the panel closes without a stored answer, the loop returns to checkAgree(), which opens
    // it again; the log line and the callback still happen once.
    if (!told) {
      told = true;
      engine::logInfo("checkAgree@@@waiting for consent");
      if (onWaitingForConsent) onWaitingForConsent();
    }
    // Until the answer is stored or the panel is gone (it closes only through its accept button).
    co_await engine::waitUntil([&e] {
      return DeviceKeys::readAgreePerson() == 1 || !e.subsystem<engine::PanelManager>().isOpen(PanelPersonInfoTip::Name);
    });
  }
  if (AndroidBridge* bridge = AndroidBridge::InstanceIn(e))
    bridge->inisdk();
  else
    engine::logError("KivoBoot@@@no native bridge; the app information cannot arrive");
  sdkStarted_ = true;
}
