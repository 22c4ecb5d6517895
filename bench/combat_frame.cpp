// The combat half of the game scene under its worst case: a full firing row
// of level-30 turrets, the on-screen cap of 10 enemies (too strong to fall),
// 500 live bullets, damage texts, sparks and explosions running. Prints the
// whole engine step per frame (behaviours, routines, tweens, the bullet loop,
// physics queries, pools) against an empty engine's step measured in the same
// run, the heap allocations counted in steady frames (target 0, enforced),
// and the headless game speed of a playing round (simulated seconds per wall
// second; target 1000x).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "bench/BenchRun.h"
#include "data/constants/GameConfig.h"
#include "data/enums/TutorialEnums.h"
#include "data/pool/PoolManager.h"
#include "data/save/PlayerData.h"
#include "data/tables/GameTables.h"
#include "engine/core/Engine.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/time/WallClock.h"
#include "game/combat/BulletsManager.h"
#include "game/combat/CombatScene.h"
#include "game/combat/GameActionManager.h"
#include "game/combat/WeaponBehaviour.h"
#include "game/enemy/EnemyBehaviour.h"
#include "game/enemy/EnemyManager.h"

using bench::g_allocations;
using bench::g_counting;

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kColumns = 5;
constexpr int kEnemies = 10;
constexpr int kBullets = 500;

struct Combat {
  engine::Engine engine{std::make_shared<engine::ManualWallClock>(), 7};
  engine::Engine::Scope scope{engine};
  CombatScene::Parts parts;

  explicit Combat(bool worstCase) {
    engine.setService<engine::IKeyValueStore>(std::make_shared<engine::MemoryKeyValueStore>());
    PlayerData::ResetForTests();
    PlayerData::Load();
    PlayerData::SaveTutorial(TutorialEnums::TutorialId::HowToPlayGame, true);
    if (!GameTables::IsLoaded()) GameTables::Load();
    CombatLayout layout;
    layout.warm_bullets = worstCase ? 40 : 16;
    layout.warm_effects = 64;
    parts = CombatScene::Build(engine, nullptr, layout);
    const int level = worstCase ? 30 : 12;
    for (int c = 0; c < kColumns; ++c) {
      engine::GameObject& go = engine.createObject("Turret");
      go.transform().setPosition({-2.4f + 1.2f * static_cast<float>(c), -2.5f, 0});
      engine::GameObject& muzzle = engine.createObject("Muzzle", &go.transform());
      muzzle.transform().setLocalPosition({0, 0.4f, 0});
      auto& w = go.addComponent<WeaponBehaviour>();
      w.transform_holder = {&muzzle.transform()};
      w.min_angle_each_bullet = 4;
      w.max_angle_each_bullet = 8;
      w.Init(GameTables::Get().WeaponData.GetWeapon(level), "Enemy");
    }
    engine.step(0);
    for (auto* w : engine.findObjectsOfType<WeaponBehaviour>()) w->Active();
    parts.enemies->RefreshSateGame(true);
    if (worstCase) Siege();
  }

  // Ten enemies that never fall or move, over the left half of the field, in
  // the line of fire of the turrets there.
  void Siege() {
    parts.enemies->time_instance_enemy = 1e9f;
    for (int i = 0; i < kEnemies; ++i) {
      const auto id = static_cast<PoolEnums::PoolId>(static_cast<int>(PoolEnums::PoolId::TrapEnemy_1) + i % 10);
      engine::GameObject* go = parts.pools->GetPools(id, false);
      auto* enemy = go->getComponent<EnemyBehaviour>();
      enemy->pool_id = id;
      enemy->Init({-3.0f + 0.3f * static_cast<float>(i), 1.0f + 0.8f * static_cast<float>(i % 3), 0});
      enemy->target_speed_moving = 0;
      enemy->hp = 1e6;
      enemy->hp_unit = 300;
      parts.enemies->Register(enemy);
      go->setActive(true);
    }
  }

  // Keeps 500 bullets in flight: the extra ones rise on the right half, clear
  // of the enemies, so they are cast and moved every step without all hitting.
  void TopUp() {
    int i = 0;
    while (parts.bullets->size_bullets < kBullets) {
      const float x = 0.6f + 0.5f * static_cast<float>(i++ % 6);
      parts.actions->InstanceBullets(30, 5, {x, -2.0f, 0}, tag, {0, 0, static_cast<float>(i % 5) - 2.0f});
    }
  }

  void Frame() {
    TopUp();
    engine.step(kDt);
  }

  std::string tag = "Enemy";
};

double EmptyStepNs() {
  engine::Engine e{std::make_shared<engine::ManualWallClock>()};
  for (int i = 0; i < 100; ++i) e.step(kDt);
  const auto begin = std::chrono::steady_clock::now();
  constexpr int kFrames = 20000;
  for (int i = 0; i < kFrames; ++i) e.step(kDt);
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count() / kFrames;
}

void BM_CombatWorstFrame(benchmark::State& state) {
  const double emptyNs = EmptyStepNs();
  Combat combat(true);
  for (int i = 0; i < 600; ++i) combat.Frame();  // pools, texts and scratch buffers reach their steady size
  g_allocations = 0;
  long long frames = 0;
  long long bullets = 0;
  const auto begin = std::chrono::steady_clock::now();
  g_counting = true;
  for (auto _ : state) {
    combat.Frame();
    bullets += combat.parts.bullets->size_bullets;
    ++frames;
  }
  g_counting = false;
  const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
  const long long allocations = g_allocations.load();
  const double perFrame = frames ? ns / static_cast<double>(frames) : 0;
  state.counters["allocs"] = static_cast<double>(allocations);
  std::printf(
      "combat worst frame: %.1f us per frame (%.0fx an empty engine step of %.2f us; target 100 us), "
      "%d enemies, %.0f bullets on average, %lld frames; %lld heap allocations in steady frames (target 0)\n",
      perFrame / 1000, perFrame / emptyNs, emptyNs / 1000, combat.parts.enemies->size,
      frames ? static_cast<double>(bullets) / static_cast<double>(frames) : 0.0, frames, allocations);
  if (combat.parts.enemies->size != kEnemies) bench::fail(state, "the siege enemies fell");
  if (allocations != 0)
    bench::failTarget(std::to_string(allocations) + " heap allocations in steady combat frames (target 0)");
}
BENCHMARK(BM_CombatWorstFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_HeadlessRound(benchmark::State& state) {
  for (auto _ : state) {
    Combat combat(false);
    constexpr int kFrames = 60 * 120;  // two simulated minutes of a round
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) combat.engine.step(kDt);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const double speed = kFrames * kDt / wall;
    state.counters["x_real_time"] = speed;
    std::printf("headless round: %.0f simulated seconds per wall second (target 1000x); round reached %d\n", speed,
                PlayerData::LevelRound);
  }
}
BENCHMARK(BM_HeadlessRound)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

TM_BENCH_MAIN()
