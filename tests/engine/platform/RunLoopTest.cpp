// Headless runs: frame and time limits, real-time pacing against a fake clock,
// the clean end (quit hooks, store flush) and the screenshot hook.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/headless/FramePacer.h"
#include "engine/platform/headless/HeadlessFrontEnd.h"
#include "engine/storage/IKeyValueStore.h"
#include "engine/view/Screen.h"

namespace {

using namespace engine;

// Stands in for the clock and the sleep call. Sleeping moves `now` forward by exactly the
// requested time, so a test can check durations without waiting. Both lambdas capture `this`, so
// the object must stay in place and outlive each pacer made from it.
struct FakeTime {
  double now = 100;
  std::vector<double> sleeps;
  FramePacer pacer() {
    return FramePacer([this] { return now; }, [this](double s) {
      sleeps.push_back(s);
      now += s;
    });
  }
};

TEST(FramePacer, SleepsUntilTheNextFrameAndRestartsAfterAStall) {
  FakeTime t;
  FramePacer p = t.pacer();
  EXPECT_EQ(p.beginFrame(), 0.0);  // nothing before the first frame
  t.now += 0.004;                  // the frame's work
  p.waitForNextFrame(50);          // 20 ms period
  ASSERT_EQ(t.sleeps.size(), 1u);
  // The wait is what remains of the period, not a whole one: 20 ms less the 4 ms of work.
  EXPECT_NEAR(t.sleeps[0], 0.016, 1e-9);
  EXPECT_NEAR(p.beginFrame(), 0.020, 1e-9);
  t.now += 0.030;  // a slow frame: more than a period late, no catching up
  p.waitForNextFrame(50);
  // The frame began at 100.020 and its work ended at 100.050, past the due time of 100.040. A full
  // period is slept from there. Had the late call skipped its sleep, back() would still hold
  // 0.016.
  EXPECT_NEAR(t.sleeps.back(), 0.020, 1e-9);
  t.now += 10;  // a debugger stop: the step is capped
  EXPECT_NEAR(p.beginFrame(), FramePacer::kMaxDelta, 1e-9);
}

// Every getter hands back the caller's default and writes are dropped, so the flush count is the
// only state a run can change here.
struct CountingStore : IKeyValueStore {
  int flushes = 0;
  bool hasKey(std::string_view) const override { return false; }
  int getInt(std::string_view, int d) const override { return d; }
  float getFloat(std::string_view, float d) const override { return d; }
  std::string getString(std::string_view, std::string_view d) const override { return std::string(d); }
  void setInt(std::string_view, int) override {}
  void setFloat(std::string_view, float) override {}
  void setString(std::string_view, std::string_view) override {}
  void deleteKey(std::string_view) override {}
  void deleteAll() override {}
  void flush() override { ++flushes; }
};

struct QuitProbe : EngineSubsystem {
  explicit QuitProbe(Engine&) {}
  int quits = 0;
  void onApplicationQuit() override { ++quits; }
};

struct Ticker : Behaviour {
  int* updates;
  int quitAt;
  // Updates count up from 0, so the default of -1 never matches and such a ticker never quits.
  explicit Ticker(int* u, int q = -1) : updates(u), quitAt(q) {}
  void Update() override {
    if (++*updates == quitAt) engine().quit();
  }
};

// The engine and the fixture share the store, so a test can still read `flushes` after the run.
struct HeadlessRun : testing::Test {
  Engine engine;
  std::shared_ptr<CountingStore> store = std::make_shared<CountingStore>();
  int updates = 0;
  void SetUp() override { engine.setService<IKeyValueStore>(store); }
};

TEST_F(HeadlessRun, LimitsStopTheRunAndItEndsCleanly) {
  struct Case {
    long long frames;
    double seconds;
    double dt;
    int expected;
  };
  // A negative value switches that limit off, and the first limit reached wins: 2.0 s at 1/60 is
  // 120 updates, while {3, 10} stops at 3 long before its 600. With 0 frames nothing updates, yet
  // the quit hook and the flush are still expected once.
  const Case cases[] = {{5, -1, 1.0 / 60, 5}, {-1, 2.0, 1.0 / 60, 120}, {-1, 1.0, 1.0 / 30, 30}, {3, 10, 1.0 / 60, 3}, {0, -1, 1.0 / 60, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frames << " frames, " << c.seconds << " s at " << c.dt);
    Engine e;
    auto s = std::make_shared<CountingStore>();
    e.setService<IKeyValueStore>(s);
    // Asking for the subsystem creates it, so this must come before the run for the probe to hear
    // the quit.
    auto& probe = e.subsystem<QuitProbe>();
    int n = 0;
    e.createObject("t").addComponent<Ticker>(&n);
    RunOptions o;
    o.frames = c.frames;
    o.seconds = c.seconds;
    o.fixedDt = c.dt;
    HeadlessFrontEnd fe;
    EXPECT_EQ(fe.run(e, o), 0);
    EXPECT_EQ(n, c.expected);
    EXPECT_EQ(probe.quits, 1);
    EXPECT_EQ(s->flushes, 1);
  }
}

TEST_F(HeadlessRun, TheGameQuittingOrAStopSignalEndsAnUnlimitedRun) {
  // The seventh update asks to quit, and no eighth may follow.
  engine.createObject("t").addComponent<Ticker>(&updates, 7);
  HeadlessFrontEnd fe;
  EXPECT_EQ(fe.run(engine, RunOptions{}), 0);
  EXPECT_EQ(updates, 7);
  EXPECT_EQ(store->flushes, 1);

  // No store is set on this engine; the run must still end with 0.
  Engine other;
  int n = 0;
  other.createObject("t").addComponent<Ticker>(&n);
  RunOptions o;
  // `n` reaches 4 inside the fourth frame, so the request has to be seen before a fifth update.
  o.stopRequested = [&n] { return n >= 4; };
  EXPECT_EQ(HeadlessFrontEnd().run(other, o), 0);
  EXPECT_EQ(n, 4);
}

TEST_F(HeadlessRun, RealtimePacesToTheScreensFrameRate) {
  engine.subsystem<Screen>().setTargetFrameRate(30);
  FakeTime t;
  HeadlessFrontEnd fe(t.pacer());
  RunOptions o;
  o.realtime = true;
  o.seconds = 1.0;
  engine.createObject("t").addComponent<Ticker>(&updates);
  fe.run(engine, o);
  // The first frame sees no time pass; then 30 paced frames fill the second.
  EXPECT_EQ(updates, 31);
  // 30 sleeps of 1/30 s make up the whole second, so no extra sleep follows the last frame.
  EXPECT_NEAR(t.now - 100, 1.0, 1e-6);
  EXPECT_NEAR(engine.clock().unscaledTime(), 1.0, 1e-6);
}

TEST_F(HeadlessRun, ScreenshotIsTakenOfTheFinalFrameAndFailuresReachTheExitCode) {
  engine.createObject("t").addComponent<Ticker>(&updates);
  RunOptions o;
  o.frames = 3;
  o.screenshotPath = "final.png";
  HeadlessFrontEnd none;
  EXPECT_EQ(none.run(engine, o), 1);  // nothing can draw: reported, not ignored

  Engine e;
  HeadlessFrontEnd fe;
  std::map<std::string, uint64_t> taken;
  fe.setScreenshotter([&](Engine& en, const std::string& path) {
    // Recording the frame count shows when the hook ran: 3 means after the last of the three
    // frames, not before it.
    taken[path] = en.clock().frameCount();
    return true;
  });
  EXPECT_EQ(fe.run(e, o), 0);
  EXPECT_EQ(taken, (std::map<std::string, uint64_t>{{"final.png", 3}}));
  fe.setScreenshotter([](Engine&, const std::string&) { return false; });
  // A new engine, because the run above has already brought `e` to its end.
  Engine again;
  EXPECT_EQ(fe.run(again, o), 1);
}

}  // namespace
