// One engine frame with 1,000 objects (one behaviour each), 1,000 running
// tweens (900 on their own, 100 in 50 looping sequences with callbacks) and
// 1,000 waiting routines (on game time, on a condition, or on a child routine
// started afresh each time). Prints the time per frame and the heap
// allocations counted in steady-state frames (the target is 0); then the
// allocations of tweens started once warm (the target is 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "bench/AllocationCounter.h"
#include "bench/BenchRun.h"
#include "engine/core/Engine.h"
#include "engine/routine/PredicateWait.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineWait.h"
#include "engine/time/WallClock.h"
#include "engine/tween/TweenManager.h"

using bench::g_allocations;
using bench::g_counting;

namespace {

using namespace engine;

struct Spinner : Behaviour {
  float angle = 0;
  void Update() override { angle += engine().clock().deltaTime() * 90.0f; }
};

Routine waiter(int* ticks, double period) {
  for (;;) {
    co_await waitForSeconds(period);
    ++*ticks;
  }
}

Routine watcher(const Spinner& s, int* ticks) {
  for (;;) {
    const float next = s.angle + 45.0f;
    co_await waitUntil([&s, next] { return s.angle >= next; });
    ++*ticks;
  }
}

Routine pulse(double seconds) { co_await waitForSeconds(seconds); }

Routine parent(int* ticks) {
  for (;;) {
    co_await pulse(0.2);  // a new child frame each time, from the frame pool
    ++*ticks;
  }
}

struct World {
  static constexpr int kCount = 1000;
  Engine engine{std::make_shared<ManualWallClock>()};
  int ticks = 0;

  World() {
    auto& tweens = engine.subsystem<TweenManager>();
    for (int i = 0; i < kCount; ++i) {
      GameObject& go = engine.createObject("object");
      auto& s = go.addComponent<Spinner>();
      if (i < 900) {
        tweens.localMove(go.transform(), {100.0f, static_cast<float>(i), 0}, 1.0 + i % 7 * 0.1)
            .setEase(Ease::OutBack)
            .setLoops(-1, LoopType::Yoyo);
      } else if (i % 2 == 0) {
        Sequence seq = tweens.sequence();
        seq.append(tweens.localMove(go.transform(), {0, 50, 0}, 0.4).setEase(Ease::OutQuad))
            .appendCallback([this] { ++ticks; })
            .append(tweens.scale(go.transform(), 1.5f, 0.3).setEase(Ease::InBack))
            .setLoops(-1, LoopType::Restart);
      }
      switch (i % 3) {
        case 0:
          s.startRoutine(waiter(&ticks, 0.25 + i % 5 * 0.1));
          break;
        case 1:
          s.startRoutine(watcher(s, &ticks));
          break;
        default:
          s.startRoutine(parent(&ticks));
          break;
      }
    }
    // Warm up: scratch buffers and pools reach their steady size.
    for (int i = 0; i < 120; ++i) engine.step(1.0 / 60.0);
  }
};

void BM_EngineFrame(benchmark::State& state) {
  World world;
  g_allocations = 0;
  long long frames = 0;
  const auto begin = std::chrono::steady_clock::now();
  g_counting = true;
  for (auto _ : state) {
    world.engine.step(1.0 / 60.0);
    ++frames;
  }
  g_counting = false;
  const auto ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
  const long long allocations = g_allocations.load();
  state.counters["allocs"] = static_cast<double>(allocations);
  std::printf("engine frame: %.0f ns per frame over %lld frames; %lld heap allocations in steady state (target 0)\n",
              frames ? ns / static_cast<double>(frames) : 0.0, frames, allocations);
  if (allocations != 0) bench::failTarget(std::to_string(allocations) + " heap allocations in steady-state frames (target 0)");
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// Starting tweens once the manager is warm: each frame starts 20 moves, a
// delayed call and a sequence with a callback, all of which end in that frame.
void BM_TweenStart(benchmark::State& state) {
  Engine engine{std::make_shared<ManualWallClock>()};
  auto& tweens = engine.subsystem<TweenManager>();
  GameObject& go = engine.createObject("object");
  int ticks = 0;
  auto round = [&] {
    for (int i = 0; i < 20; ++i) tweens.localMove(go.transform(), {static_cast<float>(i), 0, 0}, 0);
    tweens.delayedCall(0, [&ticks] { ++ticks; });
    Sequence seq = tweens.sequence();
    seq.append(tweens.scale(go.transform(), 1.5f, 0)).appendCallback([&ticks] { ++ticks; });
    engine.step(1.0 / 60.0);
  };
  for (int i = 0; i < 10; ++i) round();
  g_allocations = 0;
  long long rounds = 0;
  const auto begin = std::chrono::steady_clock::now();
  g_counting = true;
  for (auto _ : state) {
    round();
    ++rounds;
  }
  g_counting = false;
  const auto ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
  const long long allocations = g_allocations.load();
  state.counters["allocs"] = static_cast<double>(allocations);
  std::printf("tween starts: %.0f ns per frame of 23 starts over %lld frames; %lld heap allocations (target 0)\n",
              rounds ? ns / static_cast<double>(rounds) : 0.0, rounds, allocations);
  if (tweens.activeCount() != 0) bench::fail(state, "tweens left running after their frame");
  if (allocations != 0) bench::failTarget(std::to_string(allocations) + " heap allocations starting warm tweens (target 0)");
}
BENCHMARK(BM_TweenStart)->Unit(benchmark::kMicrosecond);

}  // namespace

TM_BENCH_MAIN()
