/*
 * Runs GameIdleAction's pay cycles on fake items and judges them by the game times at which each
 * item was paid. Registering an item starts its own cycle: a random delay of up to a second, then
 * a pay every period until the item is unregistered or reports that it has stopped. As the starts
 * are random, the tests check ranges instead of exact times. The items live on the test's stack
 * and are registered by pointer, so the world must not be stepped after the test body ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/game/earning/EarningFixture.h"

namespace {

// An item that notes the game time of every pay.
class FakeIdle : public IIdle {
 public:
  explicit FakeIdle(engine::Engine& e) : engine_(e) {}
  // Flips the flag alone; entering or leaving the cycle list takes a separate RegisterIdle or
  // UnRegisterIdle call on GameIdleAction.
  void IdleRegister() override { registered = true; }
  void IdleUnRegister() override { registered = false; }
  void EarnCoins() override { pays.push_back(engine_.clock().time()); }
  engine::Vec3 GetPosition() const override { return {}; }
  // The cycle asks this to learn that its item is gone.
  bool IsStop() const override { return !registered; }

  // Starts as true, so a new fake can be paid without a call to IdleRegister.
  bool registered = true;
  std::vector<double> pays;

 private:
  engine::Engine& engine_;
};

class IdleCycleTest : public EarningTest {
 protected:
  GameIdleAction& Idle() {
    if (!idle_) idle_ = &world->createObject("Idle").addComponent<GameIdleAction>();
    return *idle_;
  }
  long Sounds(const std::string& id) const { return std::count(audio->sounds.begin(), audio->sounds.end(), id); }

 private:
  GameIdleAction* idle_ = nullptr;
};

constexpr double kDt = 0.05;

TEST_F(IdleCycleTest, PaysEveryPeriodAfterARandomStartOfUpToASecond) {
  FakeIdle item(*world);
  Idle().RegisterIdle(&item, 2.0f);
  Idle().RegisterIdle(&item, 2.0f);  // already listed: one cycle only
  ASSERT_EQ(Idle().idle_object.size(), 1u);
  ASSERT_EQ(Idle().handle_idle_enumerator.size(), 1u);
  Step(20.5, kDt);
  // The first pay comes between 2 and about 3 seconds. Starting at 2 gives pays at 2, 4 and so on
  // to 20, ten in all; starting at 3 gives nine, the last at 19.
  ASSERT_GE(item.pays.size(), 9u);
  EXPECT_LE(item.pays.size(), 10u);
  EXPECT_GE(item.pays[0], 2.0 - 1e-9);
  EXPECT_LE(item.pays[0], 3.0 + kDt + 1e-9);
  for (size_t i = 1; i < item.pays.size(); ++i) {
    // A wait can end only on a step, so a gap may differ from the period by one step either way.
    EXPECT_GE(item.pays[i] - item.pays[i - 1], 2.0 - kDt - 1e-9) << i;
    EXPECT_LE(item.pays[i] - item.pays[i - 1], 2.0 + kDt + 1e-9) << i;
  }
  EXPECT_EQ(Sounds("tap_on_item"), static_cast<long>(item.pays.size()));
  EXPECT_LE(Sounds("item_touch_talk"), static_cast<long>(item.pays.size()));
}

TEST_F(IdleCycleTest, StartsAreSpreadAndEachItemKeepsItsOwnPeriod) {
  FakeIdle a(*world), b(*world), c(*world);
  Idle().RegisterIdle(&a, 1.0f);
  Idle().RegisterIdle(&b, 1.0f);
  Idle().RegisterIdle(&c, 3.0f);
  Step(9.05, kDt);
  EXPECT_NE(a.pays.front(), b.pays.front()) << "random starts should differ for two items";
  // The first pay comes by about 2 seconds, then one each second: at least 8 in 9.05. With a
  // period of 3 the third pay falls between 9 and 10, so it may or may not be in.
  EXPECT_GE(a.pays.size(), 8u);
  EXPECT_GE(b.pays.size(), 8u);
  EXPECT_GE(c.pays.size(), 2u);
  EXPECT_LE(c.pays.size(), 3u);
}

TEST_F(IdleCycleTest, UnregisteringStopsTheCycleAndAPausedGameEarnsNothing) {
  FakeIdle a(*world), b(*world);
  Idle().RegisterIdle(&a, 1.0f);
  Idle().RegisterIdle(&b, 1.0f);
  Step(3.0, kDt);
  const size_t aPays = a.pays.size();
  ASSERT_GE(aPays, 1u);

  // The item's own flag and the list entry are separate, so both are cleared.
  a.IdleUnRegister();
  Idle().UnRegisterIdle(&a);
  ASSERT_EQ(Idle().idle_object, std::vector<IIdle*>{&b});
  ASSERT_EQ(Idle().handle_idle_enumerator.size(), 1u);
  Idle().UnRegisterIdle(&a);  // not listed: nothing

  // Steps still run at scale 0, but the game time that the cycles wait on stands still.
  world->clock().setTimeScale(0);
  const size_t bPaused = b.pays.size();
  Step(5.0, kDt);
  EXPECT_EQ(b.pays.size(), bPaused);
  world->clock().setTimeScale(1);
  Step(3.0, kDt);
  EXPECT_EQ(a.pays.size(), aPays);
  EXPECT_GT(b.pays.size(), bPaused);
}

TEST_F(IdleCycleTest, AStoppedItemEndsItsCycle) {
  FakeIdle item(*world);
  Idle().RegisterIdle(&item, 1.0f);
  Step(2.5, kDt);
  const size_t pays = item.pays.size();
  // The item stays listed here, so just its flag can end the cycle; a cycle that ignored it would
  // pay about five more times below.
  item.registered = false;  // stops at the next turn of its loop, after one more pay at most
  Step(5.0, kDt);
  EXPECT_LE(item.pays.size(), pays + 1);
}

}  // namespace
