// Bullets against enemies as the game plays them: every step each bullet casts
// a thin box along the way it travels this step (the segment it crosses, so
// nothing tunnels) against the enemy colliders. The enemies are bodies that
// drift down the screen into a death-line trigger (contact events every few
// steps) and come back at the top.
// Prints µs (processor time) per step and heap allocations per step in steady state for 1,000
// bullets against 100 enemies and 300 against 50, as a ratio against a
// brute-force scan of the same casts measured in the same run; then the cost of
// one box cast and one circle overlap among 10 and 100 colliders.
// Exits 1 when a steady step allocates (the target is 0).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BenchRun.h"
#include "bench/CpuClock.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/time/WallClock.h"

namespace {

using namespace engine;

using bench::cpuMicros;

// The last run of each case, printed once at the end.
std::map<std::string, std::string> g_summary;

constexpr float kLeft = -3.6f, kRight = 3.6f, kBottom = -6.4f, kTop = 11.0f;
constexpr float kDeathLine = -6.0f, kSpawnTop = 9.0f;
constexpr float kStep = 0.2f;  // distance a bullet flies per step
const Vec2 kBulletBox{0.15f, 0.3f};

constexpr int kEnemyLayer = 3;
const Tag kEnemyTag{"Enemy"};

struct Touches : Behaviour {
  long long* count = nullptr;
  void OnTriggerEnter2D(Collider2D&) override { ++*count; }
};

struct Battle {
  Engine engine{std::make_shared<ManualWallClock>()};
  Physics2D& physics = engine.subsystem<Physics2D>();
  std::vector<GameObject*> enemies;
  std::vector<Vec2> bullets;
  std::mt19937 rng;
  long long hits = 0, contacts = 0;

  Battle(int bulletCount, int enemyCount) : rng(12345) {
    std::uniform_real_distribution<float> x(kLeft, kRight), y(kDeathLine, kSpawnTop), by(kBottom, kTop);
    GameObject& line = engine.createObject("death line");
    line.transform().setPosition({0, kDeathLine});
    auto& trigger = line.addComponent<BoxCollider2D>();
    trigger.size = {kRight - kLeft, 0.2f};
    trigger.isTrigger = true;
    line.addComponent<Touches>().count = &contacts;
    for (int i = 0; i < enemyCount; ++i) {
      GameObject& go = engine.createObject("enemy");
      go.setTag(kEnemyTag);
      go.transform().setPosition({x(rng), y(rng)});
      if (i % 2) {
        go.addComponent<BoxCollider2D>().size = {0.8f, 0.8f};
      } else {
        go.addComponent<CircleCollider2D>().radius = 0.4f;
      }
      auto* collider = go.getComponent<Collider2D>();
      collider->layer = kEnemyLayer;
      collider->contactMask = LayerMask::all().without(kEnemyLayer);  // enemies pass through each other
      go.addComponent<Rigidbody2D>();
      go.addComponent<Touches>().count = &contacts;
      enemies.push_back(&go);
    }
    for (int i = 0; i < bulletCount; ++i) bullets.push_back({x(rng), by(rng)});
    for (int i = 0; i < 400; ++i) step();  // warm up: every enemy makes a full pass
  }

  void moveEnemies() {
    for (GameObject* e : enemies) {
      auto* body = e->getComponent<Rigidbody2D>();
      Vec2 p = body->position();
      p.y -= 0.05f;
      if (p.y < kDeathLine - 1) {
        body->setPosition({p.x, kSpawnTop});
      } else {
        body->movePosition(p);
      }
    }
  }

  void step() {
    moveEnemies();
    for (Vec2& b : bullets) {
      const RaycastHit2D hit = physics.boxCast(b, kBulletBox, 90, {0, 1}, kStep, LayerMask::of({kEnemyLayer}));
      b.y += kStep;
      const bool met = hit && hit.collider->compareTag(kEnemyTag);
      if (met) ++hits;
      if (met || b.y > kTop) b.y = kBottom;
    }
    engine.step(1.0 / 60.0);
  }

  // The same casts by testing every enemy's shape, the cost the broad phase saves.
  void bruteForceStep() {
    moveEnemies();
    for (Vec2& b : bullets) {
      const Shape2D cast = Shape2D::box(b, kBulletBox, 90);
      bool met = false;
      for (GameObject* e : enemies) {
        Collider2D* c = e->getComponent<Collider2D>();
        float enter, exit;
        Vec2 normal;
        if (cast.sweep({0, kStep}, c->worldShape(), enter, exit, normal)) met = true;
      }
      b.y += kStep;
      if (met || b.y > kTop) b.y = kBottom;
    }
  }
};

double g_referenceUs[2] = {0, 0};

void BM_BruteForceReference(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  long long steps = 0;
  const double begin = cpuMicros();
  for (auto _ : state) {
    battle.bruteForceStep();
    ++steps;
  }
  const double us = (cpuMicros() - begin);
  g_referenceUs[state.range(0) == 1000 ? 0 : 1] = us / static_cast<double>(steps);
}

void BM_BulletStep(benchmark::State& state) {
  const int bulletCount = static_cast<int>(state.range(0)), enemyCount = static_cast<int>(state.range(1));
  Battle battle(bulletCount, enemyCount);
  long long steps = 0, allocations = 0;
  const double begin = cpuMicros();
  {
    bench::AllocationScope scope;
    for (auto _ : state) {
      battle.step();
      ++steps;
    }
    allocations = scope.count();
  }
  const double us = (cpuMicros() - begin) /
                    static_cast<double>(steps);
  const double perStep = static_cast<double>(allocations) / static_cast<double>(steps);
  const double reference = g_referenceUs[bulletCount == 1000 ? 0 : 1];
  state.counters["us_per_step"] = us;
  state.counters["allocs_per_step"] = perStep;
  char line[320];
  std::snprintf(line, sizeof line, "%d bullets x %d enemies: %.1f us per step (%.2f x the brute-force scan, %.1f us); "
              "%.2f heap allocations per step (target 0)%s",
              bulletCount, enemyCount, us, reference > 0 ? us / reference : 0.0, reference, perStep,
              bulletCount == 1000 ? "; time target under 100 us" : "");
  g_summary[std::to_string(bulletCount)] = line;
  if (allocations > 0)
    bench::failTarget(std::to_string(bulletCount) + " bullets: " + std::to_string(perStep) + " heap allocations per step (target 0)");
}

// Colliders scattered over the screen for the per-query figures.
struct Field {
  Engine engine{std::make_shared<ManualWallClock>()};
  Physics2D& physics = engine.subsystem<Physics2D>();
  std::vector<Vec2> probes;

  explicit Field(int count) {
    std::mt19937 rng(777);
    std::uniform_real_distribution<float> x(kLeft, kRight), y(-6.4f, 6.4f);
    for (int i = 0; i < count; ++i) {
      GameObject& go = engine.createObject("collider");
      go.transform().setPosition({x(rng), y(rng)});
      if (i % 2) {
        go.addComponent<BoxCollider2D>().size = {0.8f, 0.8f};
      } else {
        go.addComponent<CircleCollider2D>().radius = 0.4f;
      }
    }
    for (int i = 0; i < 256; ++i) probes.push_back({x(rng), y(rng)});
  }
};

void BM_BoxCast(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)));
  size_t i = 0, met = 0;
  for (auto _ : state) {
    const RaycastHit2D hit = field.physics.boxCast(field.probes[i++ & 255], kBulletBox, 90, {0, 1}, kStep);
    met += hit ? 1 : 0;
    benchmark::DoNotOptimize(met);
  }
}

void BM_OverlapCircle(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)));
  std::vector<Collider2D*> out;
  out.reserve(64);
  size_t i = 0;
  for (auto _ : state) {
    field.physics.overlapCircleAll(field.probes[i++ & 255], 1.0f, out);
    benchmark::DoNotOptimize(out.data());
  }
}

BENCHMARK(BM_BruteForceReference)->Args({1000, 100})->Args({300, 50})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletStep)->Args({1000, 100})->Args({300, 50})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoxCast)->Arg(10)->Arg(100)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_OverlapCircle)->Arg(10)->Arg(100)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
  const int status = bench::runAll(argc, argv);
  for (const auto& [name, text] : g_summary) std::printf("%s\n", text.c_str());
  return status;
}
