/*
 * Builds a small world for the earnings tests in which sounds, screen refreshes and store writes
 * become things a test can count. SetUp adds what the tests share, while the manager, the screen
 * and the effects are created on the first call of their getters, so a test decides which of them
 * exist and in what order. The getters keep raw pointers to components that the world owns, valid
 * until TearDown resets it. Step() moves the game time on in slices.
 */
#pragma once
// An engine with the game's tables, the save data on a recording store, the
// action dispatcher and the scene singletons of the earnings.
#include <vector>

#include "data/enums/EquipmentEnums.h"
#include "data/events/ActionEventDispatcher.h"
#include "data/pool/PoolManager.h"
#include "data/pool/PoolRegister.h"
#include "data/tables/GameData.h"
#include "data/tables/GameTables.h"
#include "engine/audio/IAudio.h"
#include "game/earning/CurrencyEffects.h"
#include "game/earning/CurrencyFxPrefabs.h"
#include "game/earning/EarningManager.h"
#include "game/earning/GameIdleAction.h"
#include "game/earning/IEarningScreen.h"
#include "tests/data/DataTestFixture.h"

// The game screen's counters at fixed places; counts the refresh calls.
class FakeEarningScreen : public engine::Behaviour, public IEarningScreen {
 public:
  engine::Vec3 GetPositionHubCoins() const override { return {-2, 6, 0}; }
  engine::Vec3 GetPositionHubDiamonds() const override { return {2, 6, 0}; }
  void UpdateTextProfitPerSec() override { ++profit_refreshes; }
  void ShakeHubDiamonds() override { ++diamond_shakes; }
  int profit_refreshes = 0;
  int diamond_shakes = 0;
};

// Keeps the ids in playing order with repeats, so a test can count them. The sound switch is
// ignored: ids are recorded even after setSoundOn(false).
class RecordingAudio : public engine::IAudio {
 public:
  void playSound(const std::string& id) override { sounds.push_back(id); }
  void playMusic(const std::string&, bool) override {}
  void stopMusic() override {}
  void setSoundOn(bool) override {}
  void setMusicOn(bool) override {}
  std::vector<std::string> sounds;
};

class EarningTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    GameTables::Load();
    // Indexed by level - 1, so 30 entries cover levels 1 to 30; the list below is indexed by
    // ability id. Tests write to both by index, so they need their full size here.
    PlayerData::ShopItemUpgradeProfitPercent.assign(30, 0);
    PlayerData::EquipmentUpgrade.assign(static_cast<size_t>(EquipmentEnums::GetLength()), 0);
    audio = std::make_shared<RecordingAudio>();
    world->setService<engine::IAudio>(audio);
    world->createObject("Events").addComponent<ActionEventDispatcher>();
    world->createObject("GameData").addComponent<GameData>();
    world->createObject("Pools").addComponent<PoolManager>();
  }

  void TearDown() override {
    // The world goes first, so its components are destroyed while the tables and the save data are
    // still there.
    world.reset();
    GameTables::ResetForTests();
    DataTest::TearDown();
  }

  // The component's Start runs on a later world step, so a test that relies on the ability bonus
  // steps once after the first call.
  EarningManager& Earnings() {
    if (!earnings_) earnings_ = &world->createObject("Earning").addComponent<EarningManager>();
    return *earnings_;
  }
  FakeEarningScreen& Screen() {
    if (!screen_) screen_ = &world->createObject("Screen").addComponent<FakeEarningScreen>();
    return *screen_;
  }
  CurrencyEffects& Effects() {
    if (!effects_) effects_ = &world->createObject("Effects").addComponent<CurrencyEffects>();
    return *effects_;
  }
  // The currency effects' pool entries, all or all but one kind.
  void RegisterCurrencyPools(PoolEnums::PoolId without = PoolEnums::PoolId::None) {
    // Leaving a kind out gives a world whose pools cannot supply that icon.
    std::vector<PoolRegister::PoolData> entries;
    for (auto& e : CurrencyFxPrefabs::Entries())
      if (e.poolID != without) entries.push_back(e);
    world->createObject("CurrencyPools").addComponent<PoolRegister>(std::move(entries));
  }

  void Step(double seconds, double dt = 0.05) {
    // Runs whole steps, rounded up: 0.12 s at 0.05 takes 3 steps. The 1e-9 keeps the rounding
    // error summed up in t from adding one step too many.
    for (double t = 0; t < seconds - 1e-9; t += dt) world->step(dt);
  }

  int WritesOf(const std::string& key) const {
    int n = 0;
    // Counts every write of the key, also of an unchanged value, which tells one save at the end
    // from a save per icon.
    for (auto& w : store->writes) n += w.first == key;
    return n;
  }

  // With the default coefficient of 1, upgrades leave the profit as it is; with 2, two upgrades
  // turn 100 into 400. Fields not set here keep their defaults.
  static ItemNodeData Item(int level, float profit, int unit, float coefficient = 1, float period = 1) {
    ItemNodeData d;
    d.Level = level;
    d.ProfitPerSec = profit;
    d.ProfitPerSecUnit = unit;
    d.ProfitPerUpgradeCoefficient = coefficient;
    d.PerCircleTime = period;
    return d;
  }

  std::shared_ptr<RecordingAudio> audio;

 private:
  EarningManager* earnings_ = nullptr;
  FakeEarningScreen* screen_ = nullptr;
  CurrencyEffects* effects_ = nullptr;
};
