/*
 * Stores the settings, warns about each platform service that is absent, and creates the objects
 * and subsystems the publisher layer works with. The warnings do not stop the installation.
 */
#include "start/PublisherServices.h"

#include "account/PanelCatalogue.h"
#include "bridge/AndroidBridge.h"
#include "engine/core/Engine.h"
#include "engine/host/IHostRuntime.h"
#include "engine/log/Logger.h"
#include "engine/net/IHttpTransport.h"
#include "engine/storage/IKeyValueStore.h"
#include "engine/storage/IProtectedStore.h"
#include "net/NetControl.h"
#include "start/StartScreen.h"
#include "start/session/GlobalData.h"

void installPublisherServices(engine::Engine& engine, const PublisherSettings& settings) {
  // The URLs logged at the end are read back from here.
  GlobalData::applySettings(settings);
  if (!engine.service<engine::IHostRuntime>()) engine::logWarn("installPublisherServices@@@ no native host set");
  if (!engine.service<engine::IHttpTransport>()) engine::logWarn("installPublisherServices@@@ no HTTP transport set");
  if (!engine.service<engine::IKeyValueStore>()) engine::logWarn("installPublisherServices@@@ no key-value store set");
  if (!engine.service<engine::IProtectedStore>()) engine::logWarn("installPublisherServices@@@ no protected store set");

  // The lookups keep a repeated call from adding a second AndroidBridge or NetControl to the same
  // engine.
  if (!AndroidBridge::InstanceIn(engine)) engine.createObject("AndroidBridge").addComponent<AndroidBridge>();
  if (!NetControl::InstanceIn(engine)) engine.createObject("NetControl").addComponent<NetControl>();
  // The account panels and the button behaviours that layouts name.
  PanelCatalogue::install(engine);
  // Asking for the subsystem creates it, and its constructor adds the listener; the returned
  // reference is not needed.
  engine.subsystem<StartScreen>();  // listens for OnBackToStart
  engine::logInfo("installPublisherServices@@@ user service {}, game service {}", GlobalData::userUrl,
                  GlobalData::gameUrl);
}
