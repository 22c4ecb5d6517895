/*
 * Builds the world a system test runs in, steps it and takes it down again. The constructor
 * creates the fakes, registers them as engine services and only then installs the publisher layer
 * on that engine. Time moves through stepFrames alone, which stepUntil and hostSends also use.
 */
#include "tests/support/system/SystemFixture.h"

#include <chrono>
#include <thread>

#include "bridge/AndroidBridge.h"
#include "engine/net/ServicePump.h"
#include "net/NetControl.h"
#include "start/PublisherServices.h"
#include "start/session/GlobalData.h"
#include "start/session/PublisherSettings.h"
#include "tests/support/system/ClassWideState.h"

SystemFixture::SystemFixture() {
  log_ = std::make_unique<engine::ScopedLogCapture>();
  std::string error;
  auto settings = PublisherSettings::loadFile(PublisherSettings::defaultPath(), &error);
  // ADD_FAILURE marks the test failed but does not leave the constructor, so default settings
  // stand in below.
  if (!settings) ADD_FAILURE() << error;
  GlobalData::applySettings(settings.value_or(PublisherSettings{}));
  ClassWideState::resetForTests();

  wall_ = std::make_shared<engine::ManualWallClock>(kStartMillis);
  engine_ = std::make_unique<engine::Engine>(wall_, kSeed);
  scope_ = std::make_unique<engine::Engine::Scope>(*engine_);
  transport_ = std::make_shared<engine::FakeHttpTransport>();
  store_ = std::make_shared<engine::MemoryKeyValueStore>();
  protectedStore_ = std::make_shared<engine::MemoryProtectedStore>();
  // The host reads its real-time clock through this fixture, so it must not call the lambda once
  // the fixture is gone.
  host_ = std::make_shared<engine::SimulatedHost>(engine::HostSettings{}, transport_,
                                                  [this] { return realSeconds_; });
  engine_->setService<engine::IHttpTransport>(transport_);
  engine_->setService<engine::IHostRuntime>(host_);
  engine_->setService<engine::IKeyValueStore>(store_);
  engine_->setService<engine::IProtectedStore>(protectedStore_);
  engine::ServicePump::attach(*engine_);
  installPublisherServices(*engine_, GlobalData::settings());
}

SystemFixture::~SystemFixture() {
  // The scope refers to the engine and goes first; the log goes last, so it still captures lines
  // written during the teardown.
  scope_.reset();
  engine_.reset();
  host_.reset();
  ClassWideState::resetForTests();
  log_.reset();
}

AndroidBridge& SystemFixture::bridge() { return *AndroidBridge::InstanceIn(*engine_); }
NetControl& SystemFixture::net() { return *NetControl::InstanceIn(*engine_); }

void SystemFixture::stepFrames(int frames, double dt) {
  for (int i = 0; i < frames; ++i) {
    // Both clocks move before the step, so the frame already sees its own end time.
    wall_->advanceSeconds(dt);
    realSeconds_ += dt;
    engine_->step(dt);
  }
}

bool SystemFixture::stepUntil(const std::function<bool()>& done, double dt) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    stepFrames(1, dt);
    std::this_thread::yield();
  }
  return true;
}

void SystemFixture::hostSends(const engine::JsonObject& message) { hostSends(engine::Json::dump(message)); }

void SystemFixture::hostSends(const std::string& text) {
  bridge().addListener();
  host_->sendToGame(text);
  stepFrames(1);
}

// Only the engine's service changes: transport() still returns the fake, and the host keeps the
// one it was built with.
void SystemFixture::setTransport(std::shared_ptr<engine::IHttpTransport> transport) {
  engine_->setService<engine::IHttpTransport>(std::move(transport));
}
