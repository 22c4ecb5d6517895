#pragma once
// An engine with in-memory services and the publisher layer installed, as the
// game has it after start, for the fuzz targets that need one. Made once per
// process; the targets reset what they change.
#include <memory>

#include "bridge/AndroidBridge.h"
#include "engine/core/Engine.h"
#include "engine/host/SimulatedHost.h"
#include "engine/log/Logger.h"
#include "engine/net/FakeHttpTransport.h"
#include "engine/net/ServicePump.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/MemoryProtectedStore.h"
#include "engine/time/WallClock.h"
#include "start/PublisherServices.h"
#include "start/session/GlobalData.h"
#include "start/session/PublisherSettings.h"

namespace fuzz {

struct World {
  std::shared_ptr<engine::ManualWallClock> wall = std::make_shared<engine::ManualWallClock>();
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::Engine::Scope> scope;
  std::shared_ptr<engine::FakeHttpTransport> transport = std::make_shared<engine::FakeHttpTransport>();
  std::shared_ptr<engine::MemoryKeyValueStore> store = std::make_shared<engine::MemoryKeyValueStore>();

  World() {
    // Quiet: a log line per input would be most of the work.
    engine::Logger::instance().clearSinks();
    std::string error;
    GlobalData::applySettings(PublisherSettings::loadFile(PublisherSettings::defaultPath(), &error).value_or(PublisherSettings{}));
    engine = std::make_unique<engine::Engine>(wall, 7);
    scope = std::make_unique<engine::Engine::Scope>(*engine);
    auto host = std::make_shared<engine::SimulatedHost>(engine::HostSettings{}, transport, [] { return 0.0; });
    engine->setService<engine::IHttpTransport>(transport);
    engine->setService<engine::IHostRuntime>(host);
    engine->setService<engine::IKeyValueStore>(store);
    engine->setService<engine::IProtectedStore>(std::make_shared<engine::MemoryProtectedStore>());
    engine::ServicePump::attach(*engine);
    installPublisherServices(*engine, GlobalData::settings());
  }

  static World& get() {
    static World w;
    return w;
  }
};

}  // namespace fuzz
