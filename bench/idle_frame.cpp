// One idle-earning frame with a full grid: 36 turrets of levels 1 to 30 (the
// game's item table), every one registered for idle earning with its own
// cycle, each pay computed with the bonuses and shown as a pooled rising text
// (the grid's FxDisplayEarnCoin). After a minute of warm-up, measures frames
// at 60 per second: us per frame, pays per frame, and heap allocations per
// frame, whose target is 0 (exit 1 otherwise); the ratio is against the same
// world's frame with every cycle stopped, measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "bench/AllocationCounter.h"
#include "bench/BenchRun.h"
#include "data/enums/EquipmentEnums.h"
#include "data/events/ActionEventDispatcher.h"
#include "data/pool/PoolManager.h"
#include "data/pool/PoolRegister.h"
#include "data/save/PlayerData.h"
#include "data/tables/GameData.h"
#include "data/tables/GameTables.h"
#include "engine/core/Engine.h"
#include "engine/time/WallClock.h"
#include "game/earning/CurrencyEffects.h"
#include "game/earning/CurrencyFxPrefabs.h"
#include "game/earning/EarningManager.h"
#include "game/earning/GameIdleAction.h"
#include "game/earning/IIdle.h"


namespace {

// A turret's idle side, as the grid's item does it.
class IdleTurret : public engine::Behaviour, public IIdle {
 public:
  ItemNodeData data;
  long long pays = 0;

  void IdleRegister() override {
    if (registered_) return;
    registered_ = true;
    GameIdleAction::InstanceIn(engine())->RegisterIdle(this, data.PerCircleTime);
    EarningManager::InstanceIn(engine())->RegisterData(data);
  }
  void IdleUnRegister() override {
    if (!registered_) return;
    registered_ = false;
    GameIdleAction::InstanceIn(engine())->UnRegisterIdle(this);
    EarningManager::InstanceIn(engine())->UnRegisterData(data);
  }
  void EarnCoins() override {
    double value;
    int unit;
    EarningManager::InstanceIn(engine())->GetIdleEarning(data, value, unit);
    CurrencyEffects::FxDisplayEarnCoin(engine(), value, unit, GetPosition());
    ++pays;
  }
  engine::Vec3 GetPosition() const override { return transform().position(); }
  bool IsStop() const override { return !registered_; }

 private:
  bool registered_ = false;
};

void BM_IdleFrame(benchmark::State& state) {
  GameTables::Load();
  PlayerData::ResetForTests();
  PlayerData::ShopItemUpgradeProfitPercent.assign(30, 3);
  PlayerData::EquipmentUpgrade.assign(static_cast<size_t>(EquipmentEnums::GetLength()), 0);
  PlayerData::EquipmentUpgrade[static_cast<size_t>(EquipmentEnums::AbilityId::IncreaseEarnCoins)] = 4;
  {
    engine::Engine world(std::make_shared<engine::ManualWallClock>(), 7);
    world.createObject("Events").addComponent<ActionEventDispatcher>();
    world.createObject("GameData").addComponent<GameData>();
    world.createObject("Pools").addComponent<PoolManager>();
    world.createObject("CurrencyPools").addComponent<PoolRegister>(CurrencyFxPrefabs::Entries());
    world.createObject("Earning").addComponent<EarningManager>();
    world.createObject("Idle").addComponent<GameIdleAction>();
    world.step(1.0 / 60);

    const auto& items = GameTables::Get().ItemNodeGroupData;
    std::vector<IdleTurret*> turrets;
    for (int i = 0; i < 36; ++i) {
      auto& go = world.createObject("Turret");
      go.transform().setPosition({static_cast<float>(i % 6) - 2.5f, -2.0f - static_cast<float>(i / 6), 0});
      auto& t = go.addComponent<IdleTurret>();
      t.data = *items.GetDataItemWithLevel(1 + i % 30);
      t.IdleRegister();
      turrets.push_back(&t);
    }
    constexpr double kDt = 1.0 / 60;
    for (int f = 0; f < 60 * 60; ++f) world.step(kDt);  // a minute: cycles running, pools grown

    long long frames = 0, pays0 = 0, pays1 = 0;
    for (auto* t : turrets) pays0 += t->pays;
    long long allocations = 0;
    const auto t0 = std::chrono::steady_clock::now();
    {
      bench::AllocationScope allocationsMade;
      for (auto _ : state) {
        world.step(kDt);
        ++frames;
      }
      allocations = allocationsMade.count();
    }
    const auto t1 = std::chrono::steady_clock::now();
    for (auto* t : turrets) pays1 += t->pays;
    const double allocsPerFrame = static_cast<double>(allocations) / static_cast<double>(frames);
    const double usPerFrame = std::chrono::duration<double, std::micro>(t1 - t0).count() / static_cast<double>(frames);
    state.counters["us/frame"] = usPerFrame;
    state.counters["pays/frame"] = static_cast<double>(pays1 - pays0) / static_cast<double>(frames);
    state.counters["allocs/frame"] = allocsPerFrame;
    if (pays1 == pays0) bench::fail(state, "no idle pay in the measured frames");
    if (allocsPerFrame != 0) bench::failTarget("idle frames allocated: " + std::to_string(allocsPerFrame) + " per frame");
    // The reference, same run: the same world with every cycle stopped.
    for (auto* t : turrets) t->IdleUnRegister();
    const auto r0 = std::chrono::steady_clock::now();
    for (long long f = 0; f < frames; ++f) world.step(kDt);
    const auto r1 = std::chrono::steady_clock::now();
    const double usReference = std::chrono::duration<double, std::micro>(r1 - r0).count() / static_cast<double>(frames);
    state.counters["us/frame idle off"] = usReference;
    state.counters["ratio"] = usPerFrame / usReference;
  }
  PlayerData::ResetForTests();
  GameTables::ResetForTests();
}
BENCHMARK(BM_IdleFrame)->Iterations(6000)->Unit(benchmark::kMicrosecond);

}  // namespace

TM_BENCH_MAIN()
