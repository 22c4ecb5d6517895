// Two engines alive at once: whichever one runs the code is the current one,
// so singleton lookups, clocks and random draws reached through the class-wide
// accessors resolve to the engine that owns the behaviour.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineWait.h"
#include "engine/time/WallClock.h"

using namespace engine;

namespace {

struct Registry : SingletonBehaviour<Registry> {};

// What code that only knows the class-wide accessors sees.
struct Seen {
  Engine* current = nullptr;
  Registry* registry = nullptr;
  double time = 0;
  int draw = 0;
};

Seen look() {
  Engine& e = Engine::current();
  return {&e, Registry::Instance(), e.clock().time(), e.random().range(0, 1000000)};
}

struct Probe : Behaviour {
  Seen awake;
  std::vector<Seen> updates;
  std::vector<Seen> resumes;
  void Awake() override { awake = look(); }
  void Start() override { startRoutine(tick()); }
  void Update() override { updates.push_back(look()); }
  Routine tick() {
    for (;;) {
      co_await waitForSeconds(0.05);
      resumes.push_back(look());
    }
  }
};

struct World {
  Engine engine;
  Registry* registry;
  Probe* probe = nullptr;
  explicit World(uint64_t seed) : engine(std::make_shared<ManualWallClock>(), seed) {
    registry = &engine.createObject("registry").addComponent<Registry>();
  }
};

std::vector<int> drawsOf(uint64_t seed, size_t n) {
  Random r(seed);
  std::vector<int> out;
  for (size_t i = 0; i < n; ++i) out.push_back(r.range(0, 1000000));
  return out;
}

TEST(CurrentEngine, TwoEnginesSteppingAlternatelyEachSeeTheirOwnWorld) {
  World a(1);
  World b(2);  // the newest: current whenever no engine runs code
  // Made after b exists, so only the engine's own scope can point Awake at a.
  a.probe = &a.engine.createObject("probe").addComponent<Probe>();
  b.probe = &b.engine.createObject("probe").addComponent<Probe>();

  for (int i = 0; i < 6; ++i) {
    a.engine.step(0.1);
    b.engine.step(0.25);
  }

  for (World* w : {&a, &b}) {
    const Probe& p = *w->probe;
    EXPECT_EQ(p.awake.current, &w->engine);
    EXPECT_EQ(p.awake.registry, w->registry);
    ASSERT_EQ(p.updates.size(), 6u);
    ASSERT_FALSE(p.resumes.empty());
    for (const Seen& s : p.updates) {
      EXPECT_EQ(s.current, &w->engine);
      EXPECT_EQ(s.registry, w->registry);
    }
    for (const Seen& s : p.resumes) {
      EXPECT_EQ(s.current, &w->engine);
      EXPECT_EQ(s.registry, w->registry);
    }
  }
  const double dtA = 0.1, dtB = 0.25;
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(a.probe->updates[i].time, dtA * static_cast<double>(i + 1), 1e-6) << i;
    EXPECT_NEAR(b.probe->updates[i].time, dtB * static_cast<double>(i + 1), 1e-6) << i;
  }

  // Each engine's draws, in the order its code made them, are its own seed's sequence.
  auto sequence = [](const Probe& p) {
    std::vector<int> out{p.awake.draw};
    size_t r = 0;
    for (size_t u = 0; u < p.updates.size(); ++u) {
      out.push_back(p.updates[u].draw);
      // Routines resume after Update within the same frame.
      while (r < p.resumes.size() && p.resumes[r].time == p.updates[u].time) out.push_back(p.resumes[r++].draw);
    }
    return out;
  };
  const std::vector<int> seqA = sequence(*a.probe);
  const std::vector<int> seqB = sequence(*b.probe);
  EXPECT_EQ(seqA, drawsOf(1, seqA.size()));
  EXPECT_EQ(seqB, drawsOf(2, seqB.size()));
}

TEST(CurrentEngine, ScopesNestAndFallBackToTheNewestEngine) {
  Engine a;
  Engine b;
  EXPECT_EQ(Engine::currentOrNull(), &b);
  {
    Engine::Scope outer(a);
    EXPECT_EQ(Engine::currentOrNull(), &a);
    {
      Engine::Scope inner(b);
      EXPECT_EQ(Engine::currentOrNull(), &b);
    }
    EXPECT_EQ(Engine::currentOrNull(), &a);
    b.step(0.1);  // a step makes its engine current and gives the outer one back
    EXPECT_EQ(Engine::currentOrNull(), &a);
  }
  EXPECT_EQ(Engine::currentOrNull(), &b);
}

TEST(CurrentEngine, TearDownAndSceneBuildsRunWithTheirEngineCurrent) {
  struct Recorder : Behaviour {
    Engine** onDestroy = nullptr;
    void OnDestroy() override { *onDestroy = Engine::currentOrNull(); }
  };
  Engine* destroyedIn = nullptr;
  Engine* builtIn = nullptr;
  auto a = std::make_unique<Engine>();
  Engine b;
  a->scenes().addScene(0, "A", [&builtIn](Engine&) { builtIn = Engine::currentOrNull(); });
  a->scenes().loadScene(0);
  EXPECT_EQ(builtIn, a.get());
  a->createObject("r").addComponent<Recorder>().onDestroy = &destroyedIn;
  Engine* const expected = a.get();
  a.reset();
  EXPECT_EQ(destroyedIn, expected);
  EXPECT_EQ(Engine::currentOrNull(), &b);
}

}  // namespace
