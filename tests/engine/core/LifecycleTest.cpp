/*
 * Pins down when the engine calls a behaviour's callbacks, by comparing a shared trace of
 * "name.Callback" entries with the exact expected sequence. Probes write to the trace, and their
 * hooks create or destroy objects from inside a callback, where the engine has to postpone part of
 * the work. A driver advances the engine in fixed steps of 0.1 s, so a test decides which frame
 * each thing happens in. The last test leaves the trace aside and checks the clocks instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/time/FixedStepDriver.h"

using namespace engine;

namespace {

using Trace = std::vector<std::string>;

// Records every callback as "name.Callback"; optional hooks let a test act mid-frame.
struct Probe : Behaviour {
  Trace* trace = nullptr;
  std::string name;
  std::function<void(Probe&)> onUpdate;
  std::function<void(Probe&)> onDestroy;
  Probe(Trace* t, std::string n) : trace(t), name(std::move(n)) {}
  void put(const char* what) { trace->push_back(name + "." + what); }
  void Awake() override { put("Awake"); }
  void OnEnable() override { put("OnEnable"); }
  void Start() override { put("Start"); }
  // The entry is written before the hook runs, so whatever the hook causes comes after it in the
  // trace, as "late.Awake" follows "a.Update".
  void Update() override {
    put("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { put("LateUpdate"); }
  void OnDisable() override { put("OnDisable"); }
  void OnDestroy() override {
    put("OnDestroy");
    if (onDestroy) onDestroy(*this);
  }
  void OnApplicationPause(bool p) override { put(p ? "Pause(true)" : "Pause(false)"); }
};

// The driver refers to the engine, so it is declared after it and destroyed before it.
struct Lifecycle : ::testing::Test {
  Trace trace;  // outlives the engine, whose teardown still reports OnDisable/OnDestroy
  Engine e;
  FixedStepDriver driver{e, 0.1};
  Probe& probe(const std::string& name, Transform* parent = nullptr) {
    return e.createObject(name, parent).addComponent<Probe>(&trace, name);
  }
};

TEST_F(Lifecycle, OrderAcrossObjectsAndFrames) {
  probe("a");
  probe("b");
  // Two frames show that Start runs only in the first, and that within a frame every Update comes
  // before the first LateUpdate.
  driver.step(2);
  EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update",
                          "b.Update", "a.LateUpdate", "b.LateUpdate", "a.Update", "b.Update", "a.LateUpdate",
                          "b.LateUpdate"}));
}

TEST_F(Lifecycle, CreatedDuringAFrameStartsOnTheNext) {
  Probe& a = probe("a");
  a.onUpdate = [this](Probe& self) {
    // The frame count is already 1 while the first frame runs. The new object gets Awake and
    // OnEnable inside this call, but its Start, Update and LateUpdate wait for frame 2.
    if (e.clock().frameCount() == 1) probe("late");
    self.onUpdate = nullptr;
  };
  driver.step(2);
  EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "late.Awake", "late.OnEnable", "a.LateUpdate",
                          "late.Start", "a.Update", "late.Update", "a.LateUpdate", "late.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyedDuringAFrameGoesAtItsEndAndGetsNoMoreCalls) {
  Probe& killer = probe("killer");
  Probe& victim = probe("victim");
  // The victim has started but not yet updated when this runs. It loses its Update and LateUpdate
  // of this frame, and its teardown follows the killer's LateUpdate.
  killer.onUpdate = [this, &victim](Probe&) { e.destroy(&victim.gameObject()); };
  driver.step(1);
  EXPECT_EQ(e.findObject("victim"), nullptr);
  EXPECT_EQ(trace, (Trace{"killer.Awake", "killer.OnEnable", "victim.Awake", "victim.OnEnable", "killer.Start",
                          "victim.Start", "killer.Update", "killer.LateUpdate", "victim.OnDisable",
                          "victim.OnDestroy"}));
}

TEST_F(Lifecycle, CreatedAndDestroyedInTheSameFrameNeverStarts) {
  Probe& a = probe("a");
  a.onUpdate = [this](Probe& self) {
    Probe& brief = probe("brief");
    // Awake and OnEnable have already run by now, so OnDisable and OnDestroy still follow at the
    // end of the frame; only Start and the updates are skipped.
    e.destroy(&brief.gameObject());
    self.onUpdate = nullptr;
  };
  driver.step(2);
  EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "brief.Awake", "brief.OnEnable",
                          "a.LateUpdate", "brief.OnDisable", "brief.OnDestroy", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyOutsideAFrameIsImmediateAndTakesTheChildrenParentsFirst) {
  Probe& parent = probe("parent");
  probe("child", &parent.transform());
  // Drops the setup entries so that the comparison covers the teardown alone.
  trace.clear();
  e.destroy(&parent.gameObject());
  // The whole branch is disabled before anything in it is destroyed, so the child is still there
  // during the parent's OnDestroy.
  EXPECT_EQ(trace, (Trace{"parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}));
  EXPECT_EQ(e.objectCount(), 0u);
}

TEST_F(Lifecycle, DestroyFromOnDestroyIsFlushedInTheSameFrame) {
  Probe& first = probe("first");
  Probe& second = probe("second");
  // This runs while the frame's pending destructions are being carried out, so it adds to that
  // work in progress. One step must still leave no objects.
  first.onDestroy = [this, &second](Probe&) { e.destroy(&second.gameObject()); };
  first.onUpdate = [this](Probe& self) { e.destroy(&self.gameObject()); };
  driver.step(1);
  EXPECT_EQ(e.objectCount(), 0u);
  EXPECT_EQ(trace.back(), "second.OnDestroy");
}

TEST_F(Lifecycle, InactiveObjectsWakeOnFirstActivationAndStartOnce) {
  GameObject& go = e.createObject("held");
  // Deactivated before the component is added; otherwise Awake and OnEnable would run inside
  // addComponent.
  go.setActive(false);
  go.addComponent<Probe>(&trace, "held");
  driver.step(1);
  EXPECT_TRUE(trace.empty());
  go.setActive(true);
  driver.step(1);
  go.setActive(false);
  driver.step(1);
  // The second activation brings only OnEnable, since Awake and Start have had their one call.
  go.setActive(true);
  driver.step(1);
  EXPECT_EQ(trace, (Trace{"held.Awake", "held.OnEnable", "held.Start", "held.Update", "held.LateUpdate",
                          "held.OnDisable", "held.OnEnable", "held.Update", "held.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledBehaviourSkipsUpdatesButItsObjectStays) {
  Probe& p = probe("p");
  // Awake and OnEnable ran on creation, but Start has not. It stays due through the disabled frame
  // and comes in the first frame after enabling.
  p.setEnabled(false);
  driver.step(1);
  p.setEnabled(true);
  driver.step(1);
  EXPECT_EQ(trace, (Trace{"p.Awake", "p.OnEnable", "p.OnDisable", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(Lifecycle, ApplicationPauseReachesActiveBehavioursOnce) {
  probe("on");
  Probe& off = probe("off");
  off.setEnabled(false);
  trace.clear();
  e.setApplicationPaused(true);
  // Repeating the current state sends nothing; only a change is reported.
  e.setApplicationPaused(true);
  e.setApplicationPaused(false);
  EXPECT_EQ(trace, (Trace{"on.Pause(true)", "on.Pause(false)"}));
}

TEST_F(Lifecycle, FindByTypeAndNameSkipsInactiveAndDying) {
  Probe& a = probe("a");
  Probe& b = probe("b");
  b.gameObject().setActive(false);
  EXPECT_EQ(e.findObjectOfType<Probe>(), &a);
  EXPECT_EQ(e.findObjectsOfType<Probe>().size(), 1u);
  EXPECT_EQ(e.findObjectsOfType<Probe>(true).size(), 2u);
  EXPECT_EQ(e.findObject("b"), nullptr);
  EXPECT_EQ(e.findObject("b", true), &b.gameObject());
  a.onUpdate = [this](Probe& self) {
    e.destroy(&self.gameObject());
    // The object still exists until the frame ends, yet lookups by type and by name already pass
    // it over.
    EXPECT_EQ(e.findObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(e.findObject("a"), nullptr);
  };
  driver.step(1);
}

TEST(FixedStep, StepsFramesAndMovesTheWallClockWithoutDrift) {
  auto wall = std::make_shared<ManualWallClock>(1000);
  Engine e(wall);
  FixedStepDriver driver(e, 1.0 / 60.0, wall.get());
  // 10 s at 60 frames a second is 600 frames, taking the wall clock from 1000 to 11000 ms. A frame
  // lasts 16.67 ms, so adding a rounded 17 each time would give 10200 ms instead of 10000.
  driver.runSeconds(10);
  EXPECT_EQ(e.clock().frameCount(), 600u);
  EXPECT_EQ(wall->nowUnixMillis(), 11000);
  EXPECT_NEAR(e.clock().unscaledTime(), 10.0, 1e-9);
  wall->advanceMillis(500);  // a jump by hand is kept
  // 11000 + 500 by hand + 1000 for 60 frames gives 12500.
  driver.step(60);
  EXPECT_EQ(wall->nowUnixMillis(), 12500);
  e.clock().setTimeScale(0);
  // Six frames add 0.1 s of unscaled time, 11.0 to 11.1, while scaled time stands still at 11.0.
  driver.step(6);
  EXPECT_NEAR(e.clock().time(), 11.0, 1e-9);
  EXPECT_NEAR(e.clock().unscaledTime(), 11.1, 1e-9);
  EXPECT_EQ(e.clock().deltaTime(), 0.0f);
  int frames = 0;
  // The condition first holds on its fourth call, before the limit of 10 is reached.
  EXPECT_TRUE(driver.runUntil([&] { return ++frames > 3; }, 10));
}

}  // namespace
