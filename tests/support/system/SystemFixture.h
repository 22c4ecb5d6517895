#pragma once
// A game world for system tests: an engine on a pinned wall clock with a
// seeded random source, the session reset to its initial state with the
// settings of assets/client.json, and every log line captured.
//
//   class MyTest : public SystemFixture {};
//   TEST_F(MyTest, X) { engine().step(1.0 / 60); EXPECT_TRUE(log().contains("...")); }
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/time/WallClock.h"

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
  // Runs frames of dt seconds, moving the wall clock along.
  void stepFrames(int frames, double dt = 1.0 / 60);

 private:
  std::unique_ptr<engine::ScopedLogCapture> log_;
  std::shared_ptr<engine::ManualWallClock> wall_;
  std::unique_ptr<engine::Engine> engine_;
};
