#pragma once
// A game world for system tests: an engine on a pinned wall clock with a
// seeded random source, memory stores, a SimulatedHost, a FakeHttpTransport,
// the service pump, and the publisher layer installed with the settings of
// assets/client.json (AndroidBridge and NetControl exist; inisdk not called).
// All class-wide state is reset before and after each test (ClassWideState);
// every log line is captured.
//
//   class MyTest : public SystemFixture {};
//   TEST_F(MyTest, X) {
//     transport().enqueue(engine::HttpResult::success(R"({"code":200})"));
//     net().checkGameVersion([&](const std::string& a) { answer = a; });
//     stepFrames(1);
//   }
//
// Tests that need a real server replace the transport with setTransport().
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/host/SimulatedHost.h"
#include "engine/json/Json.h"
#include "engine/log/Logger.h"
#include "engine/net/FakeHttpTransport.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/MemoryProtectedStore.h"
#include "engine/time/WallClock.h"

class AndroidBridge;
class NetControl;

class SystemFixture : public ::testing::Test {
 public:
  static constexpr int64_t kStartMillis = 1767225600000;  // 2026-01-01 00:00:00 UTC
  static constexpr uint64_t kSeed = 12345;

 protected:
  SystemFixture();
  ~SystemFixture() override;

  engine::Engine& engine() { return *engine_; }
  engine::ManualWallClock& wall() { return *wall_; }
  engine::ScopedLogCapture& log() { return *log_; }
  engine::FakeHttpTransport& transport() { return *transport_; }
  engine::SimulatedHost& host() { return *host_; }
  engine::MemoryKeyValueStore& store() { return *store_; }
  engine::MemoryProtectedStore& protectedStore() { return *protectedStore_; }
  AndroidBridge& bridge();
  NetControl& net();

  // Runs frames of dt seconds; the wall clock and the host's real-time clock move along.
  void stepFrames(int frames = 1, double dt = 1.0 / 60);
  // Runs frames of dt until `done` holds, for answers that come from real
  // sockets; false when it still does not hold after 20 s of real time.
  bool stepUntil(const std::function<bool()>& done, double dt = 1.0 / 60);
  // The host sends one message; it reaches the bridge on the next frame
  // (registers the bridge's listener first when needed).
  void hostSends(const engine::JsonObject& message);
  void hostSends(const std::string& text);
  // Uses another transport (e.g. a real one against a local server).
  void setTransport(std::shared_ptr<engine::IHttpTransport> transport);

 private:
  std::unique_ptr<engine::ScopedLogCapture> log_;
  std::shared_ptr<engine::ManualWallClock> wall_;
  std::shared_ptr<engine::FakeHttpTransport> transport_;
  std::shared_ptr<engine::SimulatedHost> host_;
  std::shared_ptr<engine::MemoryKeyValueStore> store_;
  std::shared_ptr<engine::MemoryProtectedStore> protectedStore_;
  double realSeconds_ = 0;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::Engine::Scope> scope_;  // the fixture's engine is current for the test
};
