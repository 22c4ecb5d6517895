// "About one frame" as a time is a trap; nextFrame and Periodic say what is meant.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/routine/Periodic.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineWait.h"
#include "engine/scene/Behaviour.h"

using namespace engine;

namespace {

struct Host : Behaviour {};

// One entry in `frames` for each resume. `covered` is filled by periodic() alone and runs parallel
// to it.
struct Resumes {
  std::vector<long long> frames;
  std::vector<long long> covered;
};

// Each wait is measured from the frame that resumed the last one, so any overshoot is lost and
// adds up as drift.
Routine fixedWaits(double seconds, Engine& e, Resumes* out) {
  for (;;) {
    co_await waitForSeconds(seconds);
    out->frames.push_back(static_cast<long long>(e.clock().frameCount()));
  }
}

Routine everyFrame(Engine& e, Resumes* out) {
  for (;;) {
    co_await nextFrame();
    out->frames.push_back(static_cast<long long>(e.clock().frameCount()));
  }
}

Routine periodic(double seconds, Engine& e, Resumes* out) {
  // Lives in the coroutine frame across the waits, which is how the grid carries over from one
  // period to the next.
  Periodic every(seconds);
  for (;;) {
    co_await every.next();
    out->frames.push_back(static_cast<long long>(e.clock().frameCount()));
    out->covered.push_back(every.covered());
  }
}

struct World {
  Engine e;
  // Declared after `e` because its initialiser uses the engine.
  Host& host = e.createObject("host").addComponent<Host>();
  void run(int frames, double dt) {
    for (int i = 0; i < frames; ++i) e.step(dt);
  }
};

TEST(Periodic, OneSecondAtSixtyFramesPerSecond) {
  struct Case {
    const char* name;
    int kind;  // 0 fixed wait, 1 next frame, 2 periodic
    double seconds;
    size_t resumes;
  };
  // A frame lasts 0.016667 s. A fixed wait of 0.0167 s just misses one frame and takes two, giving
  // 30 resumes. Periodic keeps the shortfall instead: 1 / 0.0167 is 59.88, so 59 periods fit in
  // the second.
  const Case cases[] = {
      {"a fixed 0.0167 s wait resumes every second frame", 0, 0.0167, 30},
      {"a fixed 1/60 s wait resumes every frame", 0, 1.0 / 60, 60},
      {"nextFrame resumes every frame", 1, 0, 60},
      {"Periodic(1/60) resumes every frame", 2, 1.0 / 60, 60},
      {"Periodic(0.0167) carries the remainder", 2, 0.0167, 59},
      {"Periodic(0) means every frame", 2, 0, 60},
  };
  for (const Case& c : cases) {
    World w;
    Resumes r;
    if (c.kind == 0) w.host.startRoutine(fixedWaits(c.seconds, w.e, &r));
    if (c.kind == 1) w.host.startRoutine(everyFrame(w.e, &r));
    if (c.kind == 2) w.host.startRoutine(periodic(c.seconds, w.e, &r));
    w.run(60, 1.0 / 60);
    EXPECT_EQ(r.frames.size(), c.resumes) << c.name;
  }
}

TEST(Periodic, StaysOnItsGridWhereFixedWaitsDrift) {
  // 0.25 s periods with 0.1 s frames: due at 0.25, 0.5, 0.75, 1.0.
  World w;
  Resumes grid, drift;
  w.host.startRoutine(periodic(0.25, w.e, &grid));
  w.host.startRoutine(fixedWaits(0.25, w.e, &drift));
  w.run(10, 0.1);
  // The frame times are 0.3, 0.5, 0.8 and 1.0, each the first to reach its due time.
  EXPECT_EQ(grid.frames, (std::vector<long long>{3, 5, 8, 10}));
  EXPECT_EQ(grid.covered, (std::vector<long long>{1, 1, 1, 1}));
  // Each wait starts afresh: 0.3, then 0.55 met at 0.6, then 0.85 met at 0.9. The next would be
  // due at 1.15, after the last frame.
  EXPECT_EQ(drift.frames, (std::vector<long long>{3, 6, 9}));
}

TEST(Periodic, ALongFrameResumesOnceAndCountsThePeriodsItCovers) {
  World w;
  Resumes r;
  w.host.startRoutine(periodic(0.25, w.e, &r));
  w.run(1, 0.1);  // the grid started at 0 (the routine's start): due at 0.25, 0.5, ...
  w.run(1, 1.0);  // now 1.1: 0.25, 0.5, 0.75 and 1.0 passed; next due 1.25
  w.run(1, 0.1);  // 1.2: not yet
  w.run(1, 0.1);  // 1.3
  EXPECT_EQ(r.frames, (std::vector<long long>{2, 4}));
  EXPECT_EQ(r.covered, (std::vector<long long>{4, 1}));
}

TEST(Periodic, GameTimePeriodsStopWhileTimeIsFrozen) {
  World w;
  Resumes r;
  w.host.startRoutine(periodic(0.2, w.e, &r));
  // Set after the start, so the first period is already waiting when time freezes.
  w.e.clock().setTimeScale(0);
  w.run(10, 0.1);
  EXPECT_TRUE(r.frames.empty());
  w.e.clock().setTimeScale(1);
  w.run(3, 0.1);
  // The ten frozen frames add to the frame count but not to game time. Frames 11 and 12 bring it
  // to 0.2, and frame 13 only to 0.3, short of the next due time at 0.4.
  EXPECT_EQ(r.frames, (std::vector<long long>{12}));
}

}  // namespace
