// Pooled objects swapped in and out as the game scene does with bullets and
// effects: every frame 20 objects are taken from the pool (activated) and the
// 20 taken the frame before go back (deactivated). Each pooled object carries
// a sprite, a collider, a self-returning pool component and a child with its
// own behaviour. Prints the time per frame against a frame without swaps and
// the heap allocations per frame in steady state; exits non-zero when a
// steady frame allocates (the target is 0).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BenchRun.h"
#include "bench/CpuClock.h"
#include "data/pool/PoolComponent.h"
#include "data/pool/PoolManager.h"
#include "data/pool/PoolRegister.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/time/WallClock.h"
#include "engine/ui/SpriteRenderer.h"

namespace {

using namespace engine;

using bench::cpuMicros;
using PoolId = PoolEnums::PoolId;

// The last run of each case, printed once at the end.
std::map<std::string, std::string> g_summary;
constexpr int kSwaps = 20;

struct Glow : Behaviour {
  float phase = 0;
  void OnEnable() override { phase = 0; }
  void Update() override { phase += 0.1f; }
};

struct Scene {
  Engine engine{std::make_shared<ManualWallClock>()};
  PoolManager* pool = nullptr;
  std::vector<GameObject*> out;

  Scene() {
    pool = &engine.createObject("pool").addComponent<PoolManager>();
    auto prefab = [](Engine& e, Transform* parent) {
      GameObject& go = e.createObject("bullet", parent);
      go.addComponent<SpriteRenderer>().sprite = "bullet";
      go.addComponent<BoxCollider2D>().size = {0.15f, 0.3f};
      go.addComponent<PoolComponent>(PoolId::Bullet_1, 0.0f);
      e.createObject("trail", &go.transform()).addComponent<Glow>();
      return &go;
    };
    engine.createObject("register").addComponent<PoolRegister>(
        std::vector<PoolRegister::PoolData>{{PoolId::Bullet_1, prefab, 100, true}});
    for (int i = 0; i < 120; ++i) frame(true);  // warm up
  }

  void frame(bool swap) {
    if (swap) {
      for (GameObject* go : out) pool->SetPools(PoolId::Bullet_1, go);
      out.clear();
      for (int i = 0; i < kSwaps; ++i) {
        GameObject* go = pool->GetPools(PoolId::Bullet_1, true);
        go->transform().setPosition({static_cast<float>(i) * 0.1f, 0});
        out.push_back(go);
      }
    }
    engine.step(1.0 / 60.0);
  }
};

double g_quietNs = 0;

void BM_FrameWithoutSwaps(benchmark::State& state) {
  Scene scene;
  long long frames = 0;
  const double begin = cpuMicros();
  for (auto _ : state) {
    scene.frame(false);
    ++frames;
  }
  g_quietNs = (cpuMicros() - begin) * 1000 /
              static_cast<double>(frames);
}

void BM_FrameWithSwaps(benchmark::State& state) {
  Scene scene;
  long long frames = 0, allocations = 0;
  const double begin = cpuMicros();
  {
    bench::AllocationScope scope;
    for (auto _ : state) {
      scene.frame(true);
      ++frames;
    }
    allocations = scope.count();
  }
  const double ns = (cpuMicros() - begin) * 1000 /
                    static_cast<double>(frames);
  const double perFrame = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["allocs_per_frame"] = perFrame;
  char line[320];
  std::snprintf(line, sizeof line, "%d pool swaps per frame: %.0f ns per frame (%.2f x a frame without swaps, %.0f ns); "
              "%.2f heap allocations per frame (target 0)",
              kSwaps, ns, g_quietNs > 0 ? ns / g_quietNs : 0.0, g_quietNs, perFrame);
  g_summary["swaps"] = line;
  if (allocations > 0) bench::failTarget(std::to_string(perFrame) + " heap allocations per frame with pool swaps (target 0)");
}

BENCHMARK(BM_FrameWithoutSwaps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithSwaps)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const int status = bench::runAll(argc, argv);
  for (const auto& [name, text] : g_summary) std::printf("%s\n", text.c_str());
  return status;
}
