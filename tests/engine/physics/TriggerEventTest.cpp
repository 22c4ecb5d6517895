/*
 * Drives an engine in fixed steps and checks when trigger entry is reported, to whom and in what
 * order. Objects come from one helper that gives each a box and a Recorder, and the recorders
 * append to one shared log. Bodies are moved between steps, and the test then compares the whole
 * log, so extra or reordered events fail as well as lost ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/FixedStepDriver.h"

using namespace engine;

namespace {

struct Log {
  std::vector<std::string> lines;
};

struct Recorder : Behaviour {
  Log* log = nullptr;
  bool destroyOther = false;
  void OnTriggerEnter2D(Collider2D& other) override {
    // A line reads receiver<other@frame, so "bullet<wall@2" means the bullet was told about the
    // wall in frame 2.
    log->lines.push_back(gameObject().name() + "<" + other.gameObject().name() + "@" +
                         std::to_string(engine().clock().frameCount()));
    // Runs inside the callback, while other events of the same step may still be waiting.
    if (destroyOther) engine().destroy(&other.gameObject());
  }
};

struct Triggers : ::testing::Test {
  Engine e;
  FixedStepDriver driver{e, 0.1};
  Log log;

  GameObject& make(const std::string& name, Vec2 at, Vec2 size, bool trigger, bool body) {
    auto& go = e.createObject(name);
    go.transform().setPosition(at);
    auto& c = go.addComponent<BoxCollider2D>();
    c.size = size;
    c.isTrigger = trigger;
    if (body) go.addComponent<Rigidbody2D>();
    // The log pointer must be set before the first step, since the handler uses it without a
    // check.
    go.addComponent<Recorder>().log = &log;
    return go;
  }
};

TEST_F(Triggers, AFastBulletCrossingAThinTriggerInOneStepIsReportedOnce) {
  make("wall", {50, 0}, {0.01f, 4}, true, false);
  GameObject& bullet = make("bullet", {0, 0}, {0.2f, 0.2f}, false, true);
  auto* rb = bullet.getComponent<Rigidbody2D>();
  driver.step(1);
  rb->movePosition({100, 0});  // far past the wall within one step
  driver.step(1);
  rb->movePosition({200, 0});
  driver.step(1);
  // Both sides hear of the crossing, the moving body first. The third step starts beyond the wall
  // and adds nothing.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"bullet<wall@2", "wall<bullet@2"}));
}

TEST_F(Triggers, StayingInsideIsOneContactLeavingAndComingBackIsANewOne) {
  make("zone", {0, 0}, {2, 2}, true, false);
  GameObject& body = make("body", {-5, 0}, {0.5f, 0.5f}, false, true);
  auto* rb = body.getComponent<Rigidbody2D>();
  driver.step(1);
  // These are frames 2 to 6. The zone spans -1 to 1: the body enters in frame 2, stays for two
  // more, leaves in frame 5 and returns in frame 6.
  for (float x : {-0.5f, 0.0f, 0.5f, 5.0f, 0.0f}) {
    rb->movePosition({x, 0});
    driver.step(1);
  }
  EXPECT_EQ(log.lines, (std::vector<std::string>{"body<zone@2", "zone<body@2", "body<zone@6", "zone<body@6"}));
}

TEST_F(Triggers, TeleportingDoesNotSweepAndSolidPairsReportNothing) {
  make("zone", {0, 0}, {0.1f, 2}, true, false);
  make("rock", {10, 0}, {1, 1}, false, false);
  GameObject& body = make("body", {-5, 0}, {0.5f, 0.5f}, false, true);
  auto* rb = body.getComponent<Rigidbody2D>();
  driver.step(1);
  // setPosition places the body without a sweep, unlike movePosition, which reports what lies on
  // the way.
  rb->setPosition({5, 0});  // jumps over the zone
  driver.step(1);
  rb->movePosition({10, 0});  // into the solid rock
  driver.step(1);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(Triggers, AHandlerMayDestroyTheOtherObject) {
  make("zone", {0, 0}, {2, 2}, true, false);
  GameObject& a = make("a", {-5, 0.5f}, {0.5f, 0.5f}, false, true);
  a.getComponent<Recorder>()->destroyOther = true;
  GameObject& b = make("b", {-5, -0.5f}, {0.5f, 0.5f}, false, true);
  driver.step(1);
  a.getComponent<Rigidbody2D>()->movePosition({0, 0.5f});
  // Both bodies reach the zone in the same step, and the 0.5 gap between them keeps them from
  // touching each other.
  b.getComponent<Rigidbody2D>()->movePosition({0, -0.5f});
  driver.step(1);
  // The moving body hears first and destroys the zone: nothing else is delivered.
  EXPECT_EQ(log.lines, std::vector<std::string>{"a<zone@2"});
  EXPECT_EQ(e.findObject("zone"), nullptr);
  // Two more steps show that the dropped events are not delivered late.
  driver.step(2);
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(Triggers, DisabledReceiversGetNothingAndReEnabledCollidersStartFresh) {
  GameObject& zone = make("zone", {0, 0}, {2, 2}, true, false);
  GameObject& body = make("body", {0, 0}, {0.5f, 0.5f}, false, true);
  // Only the receiver is disabled; the body's collider still takes part, so the zone hears of it.
  body.getComponent<Recorder>()->setEnabled(false);
  driver.step(1);
  EXPECT_EQ(log.lines, std::vector<std::string>{"zone<body@1"});
  auto* c = zone.getComponent<BoxCollider2D>();
  c->setEnabled(false);
  // A step has to run while the collider is off for the contact to end. Without it, frame 3 would
  // not show a fresh entry.
  driver.step(1);
  c->setEnabled(true);
  driver.step(1);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"zone<body@1", "zone<body@3"}));
}

}  // namespace
