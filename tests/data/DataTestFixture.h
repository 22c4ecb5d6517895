#pragma once
// A fresh engine with a pinned wall clock, a seeded random source and an
// in-memory store that remembers every write, with all class-wide state reset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/save/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/time/WallClock.h"
#include "tests/support/system/ClassWideState.h"

// The engine's memory store, remembering every write in order.
class RecordingStore : public engine::IKeyValueStore {
 public:
  bool hasKey(std::string_view key) const override { return inner_.hasKey(key); }
  int getInt(std::string_view key, int d = 0) const override { return inner_.getInt(key, d); }
  float getFloat(std::string_view key, float d = 0) const override { return inner_.getFloat(key, d); }
  std::string getString(std::string_view key, std::string_view d = {}) const override {
    return inner_.getString(key, d);
  }
  void setInt(std::string_view key, int value) override {
    writes.emplace_back(std::string(key), std::to_string(value));
    inner_.setInt(key, value);
  }
  void setFloat(std::string_view key, float value) override {
    writes.emplace_back(std::string(key), std::to_string(value));
    inner_.setFloat(key, value);
  }
  void setString(std::string_view key, std::string_view value) override {
    writes.emplace_back(std::string(key), std::string(value));
    inner_.setString(key, value);
  }
  void deleteKey(std::string_view key) override { inner_.deleteKey(key); }
  void deleteAll() override { inner_.deleteAll(); }
  void flush() override { inner_.flush(); }

  std::vector<std::string> WrittenKeys() const {
    std::vector<std::string> keys;
    for (auto& w : writes) keys.push_back(w.first);
    return keys;
  }
  std::vector<std::pair<std::string, std::string>> writes;

 private:
  engine::MemoryKeyValueStore inner_;
};

class DataTest : public ::testing::Test {
 protected:
  // 7 March 2024, 14:05:09 UTC.
  static constexpr int64_t kStartMillis = 1709820309000;

  void SetUp() override {
    wall = std::make_shared<engine::ManualWallClock>(kStartMillis);
    world = std::make_unique<engine::Engine>(wall, 20240307);
    store = std::make_shared<RecordingStore>();
    world->setService<engine::IKeyValueStore>(store);
    ClassWideState::resetForTests();
  }

  void TearDown() override {
    ClassWideState::resetForTests();
    world.reset();
  }

  // Destroys and builds the engine again on the same store: a restart of the game.
  void Restart() {
    world.reset();
    world = std::make_unique<engine::Engine>(wall, 20240307);
    world->setService<engine::IKeyValueStore>(store);
    PlayerData::ResetForTests();
  }

  std::shared_ptr<engine::ManualWallClock> wall;
  std::unique_ptr<engine::Engine> world;
  std::shared_ptr<RecordingStore> store;
};
