#pragma once
// A fresh engine with a pinned wall clock, a seeded random source and an
// in-memory store that remembers every write, with the class-wide game data reset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/constants/GameConfig.h"
#include "data/save/Contains.h"
#include "data/save/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/time/WallClock.h"
#include "tests/support/system/FakeKeyValueStore.h"

class RecordingStore : public testsupport::FakeKeyValueStore {
 public:
  void setInt(std::string_view key, int value) override {
    writes.emplace_back(std::string(key), std::to_string(value));
    FakeKeyValueStore::setInt(key, value);
  }
  void setFloat(std::string_view key, float value) override {
    writes.emplace_back(std::string(key), std::to_string(value));
    FakeKeyValueStore::setFloat(key, value);
  }
  void setString(std::string_view key, std::string_view value) override {
    writes.emplace_back(std::string(key), std::string(value));
    FakeKeyValueStore::setString(key, value);
  }
  std::vector<std::string> WrittenKeys() const {
    std::vector<std::string> keys;
    for (auto& w : writes) keys.push_back(w.first);
    return keys;
  }
  std::vector<std::pair<std::string, std::string>> writes;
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
    PlayerData::ResetForTests();
    Contains::ResetForTests();
    GameConfig::ResetForTests();
  }

  void TearDown() override {
    PlayerData::ResetForTests();
    Contains::ResetForTests();
    GameConfig::ResetForTests();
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
