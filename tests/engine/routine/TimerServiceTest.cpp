/*
 * Runs coroutine routines on the timer service under a driver that advances the engine by 0.1 s a
 * step, then compares a trace of text@frame marks with the exact frames expected. Waits therefore
 * come out as whole frames: 0.5 s is five steps. Routines reach the fixture through a reference
 * parameter, so none may be resumed after the fixture is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/routine/TimerService.h"
#include "engine/time/FixedStepDriver.h"

using namespace engine;

namespace {

struct TimerFixture : ::testing::Test {
  Engine e;
  FixedStepDriver driver{e, 0.1};
  TimerService& timers = e.subsystem<TimerService>();
  std::vector<std::string> trace;

  void mark(const std::string& what) { trace.push_back(what + "@" + std::to_string(e.clock().frameCount())); }
};

Routine banner(TimerFixture& f) {
  f.mark("banner on");
  co_await TimerService::waitForSeconds(0.5);
  f.mark("banner off");
}

TEST_F(TimerFixture, SequenceRunsWaitsAndWaitsForAnother) {
  // The lambdas capture nothing and take what they need as arguments: a coroutine frame keeps its
  // parameters, while captures would die with the temporary lambda.
  timers.runSequence([](TimerFixture& f) -> Routine {
    f.mark("start");
    co_await TimerService::waitForOneFrame();
    f.mark("one frame");
    const RoutineHandle b = f.timers.runSequence(banner(f));
    co_await TimerService::waitUntilDone(b);
    f.mark("after banner");
    co_await TimerService::waitForSeconds(1.0, TimeMode::Real);
    f.mark("end");
  }(*this));
  driver.step(20);
  // A routine runs at once up to its first wait, so "banner on" shares frame 1 with its starter.
  // Five steps later is frame 6, and the 1.0 s wait adds ten more, giving 16.
  EXPECT_EQ(trace, (std::vector<std::string>{"start@0", "one frame@1", "banner on@1", "banner off@6",
                                             "after banner@6", "end@16"}));
  EXPECT_EQ(timers.runningCount(), 0u);
}

TEST_F(TimerFixture, StopSequenceEndsItAndReleasesItsWaiters) {
  const RoutineHandle loop = timers.runSequence([](TimerFixture& f) -> Routine {
    for (;;) {
      co_await TimerService::waitForSeconds(0.2);
      f.mark("tick");
    }
  }(*this));
  timers.runSequence([](TimerFixture& f, RoutineHandle h) -> Routine {
    co_await TimerService::waitUntilDone(h);
    f.mark("released");
  }(*this, loop));
  driver.step(5);
  timers.stopSequence(loop);
  timers.stopSequence(loop);  // stopping twice is harmless
  driver.step(5);
  // The loop is stopped after frame 5, before a third tick at 6; its waiter resumes on the next
  // step.
  EXPECT_EQ(trace, (std::vector<std::string>{"tick@2", "tick@4", "released@6"}));
  EXPECT_FALSE(timers.isRunning(loop));
}

TEST_F(TimerFixture, SceneSwitchStopsSceneSequencesButNotPersistentOnes) {
  e.scenes().addScene(0, "A", [](Engine&) {});
  e.scenes().addScene(1, "B", [](Engine&) {});
  e.scenes().loadScene(0);
  // name is taken by value so that the coroutine frame owns the string across every resume.
  auto ticker = [](TimerFixture& f, std::string name) -> Routine {
    for (;;) {
      co_await TimerService::waitForOneFrame();
      f.mark(name);
    }
  };
  const RoutineHandle scene = timers.runSequence(ticker(*this, "scene"));
  const RoutineHandle kept = timers.runSequence(ticker(*this, "kept"), true);
  driver.step(1);
  e.scenes().loadScene(1);
  driver.step(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"scene@1", "kept@1", "kept@2"}));
  EXPECT_FALSE(timers.isRunning(scene));
  EXPECT_TRUE(timers.isRunning(kept));
}

}  // namespace
