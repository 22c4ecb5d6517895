/*
 * Checks when routines run, what ends them and that their coroutine frames are freed. Most tests
 * start a routine on a Host, step the engine by 0.1 s frames and then compare frame numbers, tick
 * counts or a trace. A routine runs at once up to its first wait, so its effects before that wait
 * show before any step. Stops are seen from two sides: the scheduler's handles and running count,
 * and a guard inside the coroutine that sets a flag when its frame goes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/routine/PredicateWait.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/RoutineWait.h"
#include "engine/time/FixedStepDriver.h"

using namespace engine;

namespace {

// A behaviour that runs whatever routine a test hands it and keeps a trace.
struct Host : Behaviour {
  // Shared by the callbacks and the routines, so it shows their order within a frame.
  std::vector<std::string> trace;
  int updates = 0;
  void Update() override {
    ++updates;
    trace.push_back("Update");
  }
  void LateUpdate() override { trace.push_back("LateUpdate"); }
};

// Sets a flag when the routine frame is destroyed (stopped or ended).
struct FrameGuard {
  bool* destroyed;
  ~FrameGuard() { *destroyed = true; }
};

// Writes the frame number on resuming, so a result still at its initial -1 means the wait has not
// ended. The engine and the result are held by reference and pointer and must outlive the routine.
Routine markAfter(RoutineWait wait, Engine& e, long long* resumedAt) {
  co_await wait;
  *resumedAt = static_cast<long long>(e.clock().frameCount());
}

struct WaitCase {
  const char* name;
  RoutineWait wait;
  float timeScale;
  long long expectedFrame;  // -1: still waiting after 40 frames
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class RoutineWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaits, ResumesInTheExpectedFrame) {
  const WaitCase& c = GetParam();
  Engine e;
  // With 0.1 s per frame, a wait of 1.0 s ends in frame 10 at normal speed and in frame 20 at half
  // speed.
  FixedStepDriver driver(e, 0.1);
  e.clock().setTimeScale(c.timeScale);
  auto& host = e.createObject("host").addComponent<Host>();
  long long resumedAt = -1;
  host.startRoutine(markAfter(c.wait, e, &resumedAt));
  driver.step(40);
  EXPECT_EQ(resumedAt, c.expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoutineWaits,
    ::testing::Values(WaitCase{"NextFrame", nextFrame(), 1, 1},
                      WaitCase{"ZeroSeconds", waitForSeconds(0), 1, 1},
                      WaitCase{"NegativeSeconds", waitForSeconds(-3), 1, 1},
                      WaitCase{"GameSecond", waitForSeconds(1.0), 1, 10},
                      WaitCase{"GameSecondAtHalfSpeed", waitForSeconds(1.0), 0.5f, 20},
                      WaitCase{"GameSecondFrozenAtScaleZero", waitForSeconds(1.0), 0, -1},
                      WaitCase{"RealSecondAtScaleZero", waitForSecondsRealtime(1.0), 0, 10},
                      WaitCase{"RealSecondAtDoubleSpeed", waitForSecondsRealtime(1.0), 2, 10},
                      WaitCase{"NextFrameAtScaleZero", nextFrame(), 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Routine, PausedClockFreezesGameWaitsButNotRealOnes) {
  Engine e;
  FixedStepDriver driver(e, 0.1);
  auto& host = e.createObject("host").addComponent<Host>();
  long long game = -1, real = -1;
  host.startRoutine(markAfter(waitForSeconds(0.5), e, &game));
  host.startRoutine(markAfter(waitForSecondsRealtime(0.5), e, &real));
  // Paused after both waits have begun, so this covers waits already under way.
  e.clock().setPaused(true);
  driver.step(8);
  EXPECT_EQ(game, -1);
  EXPECT_EQ(real, 5);
  e.clock().setPaused(false);
  driver.step(5);
  // Frames are still counted while paused: 8 paused frames, then 5 running ones for the 0.5 s of
  // game time.
  EXPECT_EQ(game, 13);
}

TEST(Routine, RunsAtOnceUpToItsFirstWaitThenAfterEveryUpdate) {
  Engine e;
  FixedStepDriver driver(e, 0.1);
  auto& host = e.createObject("host").addComponent<Host>();
  // The host is passed as a parameter, not captured. Parameters are kept in the coroutine frame,
  // while captures would live in the lambda object, a temporary that is gone by the time the
  // routine resumes. The other coroutine lambdas here follow the same rule.
  host.startRoutine([](Host& h) -> Routine {
    h.trace.push_back("routine 0");
    co_await nextFrame();
    h.trace.push_back("routine 1");
    co_await nextFrame();
    h.trace.push_back("routine 2");
  }(host));
  EXPECT_EQ(host.trace, std::vector<std::string>{"routine 0"});
  driver.step(3);
  // Each resume falls between Update and LateUpdate. The routine has ended by the third frame,
  // which shows the callbacks alone.
  EXPECT_EQ(host.trace, (std::vector<std::string>{"routine 0", "Update", "routine 1", "LateUpdate", "Update",
                                                  "routine 2", "LateUpdate", "Update", "LateUpdate"}));
}

TEST(Routine, LatePhaseResumesAfterLateUpdate) {
  Engine e;
  FixedStepDriver driver(e, 0.1);
  auto& host = e.createObject("host").addComponent<Host>();
  host.startRoutine(
      [](Host& h) -> Routine {
        co_await nextFrame();
        h.trace.push_back("late routine");
      }(host),
      RoutinePhase::LateUpdate);
  driver.step(1);
  EXPECT_EQ(host.trace, (std::vector<std::string>{"Update", "LateUpdate", "late routine"}));
}

TEST(Routine, StartedFromUpdateWaitsForTheNextFrame) {
  struct Starter : Behaviour {
    long long resumed = -1;
    bool started = false;
    void Update() override {
      // Update runs every frame, but only the first may start a routine; a second would blur which
      // one set `resumed`.
      if (started) return;
      started = true;
      startRoutine([](Starter& s) -> Routine {
        co_await nextFrame();
        s.resumed = static_cast<long long>(s.engine().clock().frameCount());
      }(*this));
    }
  };
  Engine e;
  FixedStepDriver driver(e, 0.1);
  auto& s = e.createObject("s").addComponent<Starter>();
  driver.step(1);
  // Routines resume after Update in the same frame, so one started within Update could wrongly be
  // resumed in frame 1. nextFrame must mean the frame after the start.
  EXPECT_EQ(s.resumed, -1);
  driver.step(1);
  EXPECT_EQ(s.resumed, 2);
}

// Counts before it waits, so the start itself gives 1 and each later resume adds one: after n
// frames `ticks` is n + 1. It never ends by itself, so `destroyed` turns true only when something
// else frees it.
Routine forever(int* ticks, bool* destroyed) {
  FrameGuard guard{destroyed};
  for (;;) {
    ++*ticks;
    co_await nextFrame();
  }
}

struct OwnerCase {
  const char* name;
  // Receives the engine, the parent object and the host, so a case can act on the owner itself or
  // on something above it.
  std::function<void(Engine&, GameObject&, Host&)> act;
};

void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }

class RoutineOwnerStops : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(RoutineOwnerStops, StopsAndFreesTheRoutine) {
  Engine e;
  FixedStepDriver driver(e, 0.1);
  auto& parent = e.createObject("parent");
  auto& go = e.createObject("host", &parent.transform());
  auto& host = go.addComponent<Host>();
  int ticks = 0;
  bool destroyed = false;
  const RoutineHandle h = host.startRoutine(forever(&ticks, &destroyed));
  driver.step(2);
  // One tick from the start and two from the steps; it proves the routine was running before the
  // action.
  ASSERT_EQ(ticks, 3);
  GetParam().act(e, parent, host);
  // Further frames give a routine that was wrongly kept the chance to tick. After some actions the
  // host no longer exists, so the checks below read only locals and the scheduler.
  driver.step(3);
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(e.subsystem<RoutineScheduler>().isRunning(h));
  EXPECT_EQ(e.subsystem<RoutineScheduler>().runningCount(), 0u);
}

// Covers disabling, deactivating and destroying, both on the owner and through its parent, where
// the routine's own object is never named.
INSTANTIATE_TEST_SUITE_P(
    Table, RoutineOwnerStops,
    ::testing::Values(
        OwnerCase{"DisableBehaviour", [](Engine&, GameObject&, Host& h) { h.setEnabled(false); }},
        OwnerCase{"DeactivateObject", [](Engine&, GameObject&, Host& h) { h.gameObject().setActive(false); }},
        OwnerCase{"DeactivateParent", [](Engine&, GameObject& p, Host&) { p.setActive(false); }},
        OwnerCase{"DestroyBehaviour", [](Engine& e, GameObject&, Host& h) { e.destroy(&h); }},
        OwnerCase{"DestroyObject", [](Engine& e, GameObject&, Host& h) { e.destroy(&h.gameObject()); }},
        OwnerCase{"DestroyParent", [](Engine& e, GameObject& p, Host&) { e.destroy(&p); }},
        OwnerCase{"StopAllRoutines", [](Engine&, GameObject&, Host& h) { h.stopAllRoutines(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Routine, ReEnablingDoesNotResumeAStoppedRoutine) {
  Engine e;
  FixedStepDriver driver(e, 0.1);
  auto& host = e.createObject("host").addComponent<Host>();
  int ticks = 0;
  bool destroyed = false;
  host.startRoutine(forever(&ticks, &destroyed));
  host.setEnabled(false);
  host.setEnabled(true);
  driver.step(3);
  // The single tick is from the start, before the host was disabled; enabling it again brings
  // nothing back.
  EXPECT_EQ(ticks, 1);
}

TEST(Routine, StartOnAnInactiveOwnerRunsNothing) {
  Engine e;
  auto& host = e.createObject("host").addComponent<Host>();
  host.setEnabled(false);
  int ticks = 0;
  // Passed but not checked: the body never begins, so no guard exists to set it.
  bool destroyed = false;
  // Must exist before the start, which is what writes the message.
  ScopedLogCapture log;
  const RoutineHandle h = host.startRoutine(forever(&ticks, &destroyed));
  EXPECT_FALSE(h.valid());
  EXPECT_EQ(ticks, 0);  // its body never ran; the sanitizer build checks the frame was freed
  EXPECT_EQ(e.subsystem<RoutineScheduler>().runningCount(), 0u);
  EXPECT_TRUE(log.contains("not active and enabled"));
}

TEST(Routine, StopByHandleAndStaleHandles) {
  Engine e;
  FixedStepDriver driver(e, 0.1);
  auto& host = e.createObject("host").addComponent<Host>();
  auto& sched = e.subsystem<RoutineScheduler>();
  int a = 0, b = 0;
  bool da = false, db = false;
  const RoutineHandle ha = host.startRoutine(forever(&a, &da));
  const RoutineHandle hb = host.startRoutine(forever(&b, &db));
  driver.step(1);
  host.stopRoutine(ha);
  driver.step(2);
  // The first routine ticked at its start and in frame 1. The second also ran in the two frames
  // after the stop, which makes 4.
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 4);
  EXPECT_FALSE(sched.isRunning(ha));
  EXPECT_TRUE(sched.isRunning(hb));
  // The freed slot is reused; the old handle must not reach the new routine.
  int c = 0;
  bool dc = false;
  const RoutineHandle hc = host.startRoutine(forever(&c, &dc));
  // Index alone cannot tell the two routines apart, so this makes sure the stale handle really
  // points at a slot in use again.
  EXPECT_EQ(hc.index, ha.index);
  host.stopRoutine(ha);
  EXPECT_TRUE(sched.isRunning(hc));
  // A default handle names no routine, so stopping it must leave the others running.
  host.stopRoutine(RoutineHandle{});
  EXPECT_TRUE(sched.isRunning(hb));
}

TEST(Routine, StoppingItselfTakesEffectAtTheNextWait) {
  Engine e;
  FixedStepDriver driver(e, 0.1);
  auto& host = e.createObject("host").addComponent<Host>();
  auto& sched = e.subsystem<RoutineScheduler>();
  RoutineHandle self;
  std::vector<std::string> trace;
  // Takes the address of `self` because the handle does not exist yet when the arguments are
  // built. The body must wait before reading it: the assignment happens only after startRoutine
  // returns, and that is after the body has run to its first wait.
  self = host.startRoutine([](RoutineScheduler& s, RoutineHandle* me, std::vector<std::string>& t) -> Routine {
    co_await nextFrame();
    // The coroutine is executing here, so its frame cannot be freed on the spot. It carries on to
    // the next co_await and is not resumed from there.
    s.stop(*me);
    t.push_back("after stop");
    co_await nextFrame();
    t.push_back("never");
  }(sched, &self, trace));
  driver.step(3);
  EXPECT_EQ(trace, std::vector<std::string>{"after stop"});
  EXPECT_FALSE(sched.isRunning(self));
}

TEST(Routine, PredicateWaits) {
  Engine e;
  FixedStepDriver driver(e, 0.1);
  auto& host = e.createObject("host").addComponent<Host>();
  bool flag = false;
  long long until = -1, whileAt = -1, already = -1;
  host.startRoutine([](Engine& en, bool& f, long long& out) -> Routine {
    co_await waitUntil([&] { return f; });
    out = static_cast<long long>(en.clock().frameCount());
  }(e, flag, until));
  host.startRoutine([](Engine& en, bool& f, long long& out) -> Routine {
    co_await waitWhile([&] { return !f; });
    out = static_cast<long long>(en.clock().frameCount());
  }(e, flag, whileAt));
  host.startRoutine([](Engine& en, long long& out) -> Routine {
    co_await waitUntil([] { return true; });  // holds already: no suspension
    out = static_cast<long long>(en.clock().frameCount());
  }(e, already));
  // Frame 0: the routine went through its wait during startRoutine, before any step.
  EXPECT_EQ(already, 0);
  driver.step(3);
  EXPECT_EQ(until, -1);
  // Changed between frames 3 and 4, so both conditions are first seen to hold in frame 4.
  flag = true;
  driver.step(1);
  EXPECT_EQ(until, 4);
  EXPECT_EQ(whileAt, 4);
}

// Adds one trace line and one wait for each count. With n = 0 it ends without suspending, which
// the test below uses as an empty child. `name` is kept as a pointer, so the text must outlive the
// routine.
Routine countFrames(int n, std::vector<std::string>& t, const char* name) {
  for (int i = 0; i < n; ++i) {
    t.push_back(std::string(name) + " " + std::to_string(i));
    co_await nextFrame();
  }
}

TEST(Routine, AwaitingAChildResumesTheParentInTheFrameTheChildEnds) {
  Engine e;
  FixedStepDriver driver(e, 0.1);
  auto& host = e.createObject("host").addComponent<Host>();
  std::vector<std::string> t;
  host.startRoutine([](Engine& en, std::vector<std::string>& tr) -> Routine {
    co_await countFrames(2, tr, "child");
    tr.push_back("parent at " + std::to_string(en.clock().frameCount()));
    co_await countFrames(0, tr, "empty");  // ends at once: no suspension
    tr.push_back("parent again at " + std::to_string(en.clock().frameCount()));
  }(e, t));
  driver.step(3);
  // The child writes at the start and in frame 1, then finishes in frame 2. The parent goes on in
  // that same frame, and the empty child costs it no further one.
  EXPECT_EQ(t, (std::vector<std::string>{"child 0", "child 1", "parent at 2", "parent again at 2"}));
  EXPECT_EQ(e.subsystem<RoutineScheduler>().runningCount(), 0u);
}

TEST(Routine, StoppingTheParentStopsItsChild) {
  Engine e;
  FixedStepDriver driver(e, 0.1);
  auto& host = e.createObject("host").addComponent<Host>();
  int ticks = 0;
  bool childFreed = false;
  // The parent awaits the child directly, so no handle to the child is ever held here; stopping
  // the parent is the only way to reach it.
  const RoutineHandle parent = host.startRoutine([](int* t, bool* d) -> Routine { co_await forever(t, d); }(&ticks, &childFreed));
  driver.step(2);
  host.stopRoutine(parent);
  // Checked without another step, so the child has to be freed by the stop itself.
  EXPECT_TRUE(childFreed);
  EXPECT_EQ(e.subsystem<RoutineScheduler>().runningCount(), 0u);
}

TEST(Routine, WaitForAnotherRoutine) {
  Engine e;
  FixedStepDriver driver(e, 0.1);
  auto& host = e.createObject("host").addComponent<Host>();
  auto& other = e.createObject("other").addComponent<Host>();
  std::vector<std::string> t;
  int ticks = 0;
  bool freed = false;
  // Belongs to a different host than its waiters, so stopping that host's routines does not stop
  // them as well.
  const RoutineHandle loop = other.startRoutine(forever(&ticks, &freed));
  long long resumed = -1, ended = -1;
  host.startRoutine([](Engine& en, RoutineHandle h, long long& out) -> Routine {
    co_await waitForRoutine(h);
    out = static_cast<long long>(en.clock().frameCount());
  }(e, loop, resumed));
  host.startRoutine([](Engine& en, long long& out) -> Routine {
    co_await waitForRoutine(RoutineHandle{});  // names nothing: goes straight on
    out = static_cast<long long>(en.clock().frameCount());
  }(e, ended));
  EXPECT_EQ(ended, 0);
  driver.step(3);
  EXPECT_EQ(resumed, -1);
  // The awaited loop never finishes by itself, so this shows that being stopped also releases a
  // waiter.
  other.stopAllRoutines();  // between frames: the waiter goes on in the next frame
  driver.step(1);
  EXPECT_EQ(resumed, 4);
}

TEST(Routine, AnExceptionIsLoggedAndTheFrameGoesOn) {
  Engine e;
  FixedStepDriver driver(e, 0.1);
  auto& host = e.createObject("host").addComponent<Host>();
  int ticks = 0;
  bool freed = false;
  ScopedLogCapture log;
  host.startRoutine(forever(&ticks, &freed));
  const RoutineHandle bad = host.startRoutine([]() -> Routine {
    co_await nextFrame();
    throw std::runtime_error("boom in routine");
  }());
  std::vector<std::string> t;
  host.startRoutine([](std::vector<std::string>& tr) -> Routine {
    // A condition is tested before the routine suspends, so this one throws while startRoutine is
    // still running. The exception must be kept from the caller as well as from the frame loop.
    co_await waitUntil([]() -> bool { throw std::logic_error("bad condition"); });
    tr.push_back("never");
  }(t));
  driver.step(3);
  EXPECT_TRUE(log.contains("Routine of 'host' stopped by an exception: boom in routine"));
  EXPECT_TRUE(log.contains("bad condition"));
  EXPECT_FALSE(e.subsystem<RoutineScheduler>().isRunning(bad));
  EXPECT_TRUE(t.empty());
  // One tick at the start and one in each of the three frames: the failures of the other two
  // routines cost this one nothing.
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(host.updates, 3);
}

TEST(Routine, DestroyingTheEngineFreesWaitingRoutines) {
  // Declared outside the block because the guards write to these while the engine is being
  // destroyed.
  bool freed = false, unownedFreed = false;
  int ticks = 0, unownedTicks = 0;
  {
    Engine e;
    auto& host = e.createObject("host").addComponent<Host>();
    host.startRoutine(forever(&ticks, &freed));
    // Started without an owner, so no object's destruction can end it; only the scheduler going
    // away with the engine frees it.
    e.subsystem<RoutineScheduler>().start(forever(&unownedTicks, &unownedFreed));
    e.step(0.1);
  }
  EXPECT_TRUE(freed);
  EXPECT_TRUE(unownedFreed);
}

TEST(Routine, ObjectOwnedRoutineEndsWithTheObjectOnly) {
  Engine e;
  FixedStepDriver driver(e, 0.1);
  auto& go = e.createObject("owner");
  int ticks = 0;
  bool freed = false;
  e.subsystem<RoutineScheduler>().start(forever(&ticks, &freed), go);
  go.setActive(false);  // object-owned routines outlive deactivation
  driver.step(2);
  // One tick at the start and two while the object was inactive.
  EXPECT_EQ(ticks, 3);
  e.destroy(&go);
  // No step follows the destroy, so the routine must be freed within that call.
  EXPECT_TRUE(freed);
}

}  // namespace

namespace {

TEST(RoutineWaiters, SeveralWaitersOneStoppedTheRestReleased) {
  Engine e;
  FixedStepDriver driver(e, 0.1);
  auto& host = e.createObject("host").addComponent<Host>();
  auto& sched = e.subsystem<RoutineScheduler>();
  int ticks = 0;
  bool freed = false;
  const RoutineHandle loop = sched.start(forever(&ticks, &freed));
  std::vector<std::string> t;
  // The name is taken by value, so each coroutine frame keeps its own copy after the argument is
  // gone.
  auto waiter = [](RoutineHandle h, std::vector<std::string>& tr, std::string name) -> Routine {
    co_await waitForRoutine(h);
    tr.push_back(name);
  };
  host.startRoutine(waiter(loop, t, "w1"));
  const RoutineHandle w2 = host.startRoutine(waiter(loop, t, "w2"));
  host.startRoutine(waiter(loop, t, "w3"));
  driver.step(1);
  // Takes out the middle one of three waiters; the ones on either side must still be released.
  host.stopRoutine(w2);
  // The new routine waits on the same loop from a slot whose former user was waiting on it too. It
  // must be released once, as itself, with nothing left over from w2.
  const RoutineHandle w4 = host.startRoutine(waiter(loop, t, "w4"));  // reuses w2's slot
  EXPECT_EQ(w4.index, w2.index);
  sched.stop(loop);
  driver.step(1);
  // The order follows the slots, with w4 in the place of w2. By time of waiting it would be w1,
  // w3, w4.
  EXPECT_EQ(t, (std::vector<std::string>{"w1", "w4", "w3"}));
  EXPECT_EQ(sched.runningCount(), 0u);
}

}  // namespace

namespace {

TEST(RoutineOnDyingObject, IsRefused) {
  struct Dying : Behaviour {
    int* ticks = nullptr;
    bool* valid = nullptr;
    bool freed = false;
    void Update() override {
      // Update goes on using its own members after this call, so the test depends on the behaviour
      // staying in memory until Update returns.
      engine().destroy(&gameObject());
      *valid = startRoutine(forever(ticks, &freed)).valid();
    }
  };
  Engine e;
  ScopedLogCapture log;
  int ticks = 0;
  // Starts as true so that the false expected below can only come from Update.
  bool valid = true;
  auto& d = e.createObject("dying").addComponent<Dying>();
  d.ticks = &ticks;
  d.valid = &valid;
  e.step(0.1);
  EXPECT_FALSE(valid);
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(log.contains("'dying' is not active and enabled"));
}

}  // namespace
