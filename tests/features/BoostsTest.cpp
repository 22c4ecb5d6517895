// Speed-up, more cash and the coin multiplier: caps, running out, the video
// button's limit, the display effect, and the time counted across restarts.
#include <gtest/gtest.h>

#include "data/constants/GameConfig.h"
#include "data/save/Contains.h"
#include "data/save/UtcTimeText.h"
#include "features/MoreCashManager.h"
#include "features/SpeedUpManager.h"
#include "tests/features/FeatureFixture.h"

using Id = ActionEnums::ActionID;

class Boosts : public FeatureTest {
 protected:
  // Adds a new manager to the current world, and the short step lets it start and read the saved
  // time. Saved values must therefore be set before the call.
  SpeedUpManager& SpeedUp() {
    auto& s = world->createObject("SpeedUp").addComponent<SpeedUpManager>();
    world->step(0.01);
    return s;
  }
  MoreCashManager& MoreCash() {
    auto& m = world->createObject("MoreCash").addComponent<MoreCashManager>();
    world->step(0.01);
    return m;
  }
  // The wall clock in whole seconds, the unit of the saved period starts.
  int64_t Now() const { return wall->nowUnixMillis() / 1000; }
};

TEST_F(Boosts, AddingTimeIsCappedAtEachMaximum) {
  struct Case {
    bool speedUp;
    int before, add, after;
  } cases[] = {
      {true, 0, 150, 150}, {true, 400, 150, 480}, {true, 480, 150, 480}, {true, 10, -50, 0},
      {false, 0, 900, 900}, {false, 449, 900, 900}, {false, 100, 150, 250},
  };
  // The maximum is 480 seconds for speed-up and 900 for more cash. So 400 + 150 = 550 becomes 480,
  // 449 + 900 = 1349 becomes 900, and 10 - 50 stops at 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.speedUp ? "speed-up " : "more cash ") << c.before << " + " << c.add);
    // A fresh world for every case, so the manager of the previous one is not running alongside.
    RestartAfter(0);
    if (c.speedUp) {
      PlayerData::TotalTimeSpeedUp = c.before;
      auto& s = SpeedUp();
      s.AddSpeedUP(c.add);
      EXPECT_EQ(s._CurrentTime, c.after);
      EXPECT_EQ(store->getInt("PlayerTotalTimeSpeedUp"), c.after);
      // The factor is on from the first whole second in the bank and 0 with an empty one.
      EXPECT_EQ(Contains::SpeedUpTimes, c.after >= 1 ? GameConfig::PercentDecreaseOfSpeedUp : 0.0f);
    } else {
      PlayerData::TotalTimeMoreCash = c.before;
      auto& m = MoreCash();
      m.AddMoreCashTime(c.add);
      EXPECT_EQ(m._CurrentTime, c.after);
      EXPECT_EQ(store->getInt("PlayerTotalTimeMoreCash"), c.after);
      EXPECT_EQ(Contains::MultiRewardFromCoins, c.after >= 1 ? 2.0f : 0.0f);
    }
    EXPECT_GE(Posts(Id::UpdateEarningCoins), 2);
  }
}

TEST_F(Boosts, APeriodStartsOnlyWhenTimeIsAddedToAnEmptyBank) {
  auto& s = SpeedUp();
  s.AddSpeedUP(150);
  const std::string first = PlayerData::_LastTimeForSpeedUp;
  EXPECT_EQ(UtcTimeText::Parse(first), Now());
  Step(20);
  s.AddSpeedUP(150);
  EXPECT_EQ(PlayerData::_LastTimeForSpeedUp, first);
  // 150 minus the 20 seconds run leaves 130, and another 150 makes 280. The bank was not empty, so
  // the period start stays as it was.
  EXPECT_EQ(s._CurrentTime, 280);
}

TEST_F(Boosts, MoreCashRunningOutReturnsEarningsToPlainAtOnce) {
  auto& m = MoreCash();
  m.AddMoreCashTime(3);
  EXPECT_TRUE(LastFlag(Id::MoreCash));
  EXPECT_EQ(Contains::MultiRewardFromCoins, 2.0f);
  // Taken while the boost runs, so the later comparison counts only posts made since, including
  // the one that returns earnings to plain.
  const int earningPosts = Posts(Id::UpdateEarningCoins);
  Step(3);
  EXPECT_TRUE(m.IsReadyToUse);
  // After 3 seconds the boost still reports ready; it takes the next one to switch it off.
  Step(1);
  EXPECT_FALSE(m.IsReadyToUse);
  EXPECT_EQ(Contains::MultiRewardFromCoins, 0.0f);
  EXPECT_FALSE(LastFlag(Id::MoreCash));
  EXPECT_GT(Posts(Id::UpdateEarningCoins), earningPosts);
  EXPECT_EQ(store->getInt("PlayerTotalTimeMoreCash"), 0);
}

TEST_F(Boosts, SpeedUpRunningOutStopsTheFactorAndTellsTheWidgets) {
  auto& s = SpeedUp();
  std::vector<bool> states;
  std::vector<std::string> times;
  s.RegisterSpeedUpHub([&](bool on) { states.push_back(on); });
  const int token = s.RegisterSpeedUpTime([&](const std::string& t) { times.push_back(t); });
  s.AddSpeedUP(2);
  Step(4);
  // Exactly two calls: registering reports nothing by itself, and the seconds in between do not
  // repeat the state.
  EXPECT_EQ(states, (std::vector<bool>{true, false}));
  EXPECT_EQ(Contains::SpeedUpTimes, 0.0f);
  EXPECT_FALSE(LastFlag(Id::SpeedUp));
  ASSERT_GE(times.size(), 2u);
  s.UnRegisterSpeedUpTime(token);
  const size_t seen = times.size();
  // Time runs again with the listener removed, so an unchanged count proves that the token really
  // unregistered it.
  s.AddSpeedUP(5);
  Step(2);
  EXPECT_EQ(times.size(), seen);
}

TEST_F(Boosts, TheMoreCashVideoIsOfferedBelow450SecondsOnly) {
  auto& m = MoreCash();
  m.AddMoreCashTime(449);
  EXPECT_TRUE(m.IsWatchAdsInteractive());
  // 449 + 1 reaches the limit exactly and the offer ends; one second later 449 are left and it is
  // back.
  m.AddMoreCashTime(1);
  EXPECT_EQ(m._CurrentTime, 450);
  EXPECT_FALSE(m.IsWatchAdsInteractive());
  Step(1);
  EXPECT_TRUE(m.IsWatchAdsInteractive());
}

TEST_F(Boosts, TwoCoinMultipliersInOnePeriodGive120SecondsFromTheFirstStart) {
  auto& m = MoreCash();
  auto& actions = *GameActionManager::InstanceIn(*world);
  actions.SetMultiRewardCoins(90);
  // The grant changes the saved period, and the refresh makes the manager take it up, so the two
  // calls go in this order.
  m.RefreshMultiRewardCoins();
  const std::string start = PlayerData::_LastTimeMultiRewardCoins;
  EXPECT_EQ(Contains::MultiRewardFromLuckyWheel, 1 + GameTables::Get().MultiRewardData.UpgradeValue);
  Step(30);
  actions.SetMultiRewardCoins(90);
  m.RefreshMultiRewardCoins();
  EXPECT_EQ(PlayerData::TotalTimeMultiRewardCoins, 120);
  EXPECT_EQ(PlayerData::_LastTimeMultiRewardCoins, start);
  // The total of 90 + 90 is held at 120 from the first start. 30 of those seconds have passed, so
  // 90 remain, not 150.
  EXPECT_EQ(GameActionManager::MultiRewardCoinsRemaining(Now()), 90);
  // One second before the end the multiplier must still be on.
  Step(89);
  EXPECT_TRUE(m.IsMultiRewardCoinsRunning());
  EXPECT_GT(Contains::MultiRewardFromLuckyWheel, 0.0f);
  Step(3);  // the timer fires a second after the end
  EXPECT_FALSE(m.IsMultiRewardCoinsRunning());
  EXPECT_EQ(Contains::MultiRewardFromLuckyWheel, 0.0f);
  EXPECT_EQ(PlayerData::TotalTimeMultiRewardCoins, 0);
}

TEST_F(Boosts, TheCoinMultiplierIsEvaluatedWhenTheSceneStarts) {
  struct Case {
    const char* name;
    int total;
    int64_t startFromNow;
    int remaining;
    int afterGrant;  // a grant of 60 adds to the period, which holds at most 120 from its start
  } cases[] = {
      {"left over from a closed session", 100, -3600, 0, 60},
      {"still running", 100, -40, 60, 80},
      {"period start in the future", 120, 5000, 120, 120},
      {"total above the maximum", 500, 0, 120, 120},
  };
  // What remains is the total, held at 120, minus the time since the start, never below 0. For
  // "still running" that is 100 - 40 = 60. A grant of 60 raises the total to 160, held at 120, and
  // 120 - 40 leaves 80. A finished period starts anew and gets the full 60.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartAfter(0);
    // Saved before the manager exists, because it evaluates the period when it starts.
    PlayerData::TotalTimeMultiRewardCoins = c.total;
    PlayerData::_LastTimeMultiRewardCoins = UtcTimeText::Format(Now() + c.startFromNow);
    auto& m = MoreCash();
    EXPECT_EQ(GameActionManager::MultiRewardCoinsRemaining(Now()), c.remaining);
    EXPECT_EQ(m.IsMultiRewardCoinsRunning(), c.remaining > 0);
    EXPECT_EQ(Contains::MultiRewardFromLuckyWheel > 0, c.remaining > 0);
    // A new grant is never swallowed by what was left.
    GameActionManager::InstanceIn(*world)->SetMultiRewardCoins(60);
    m.RefreshMultiRewardCoins();
    EXPECT_EQ(GameActionManager::MultiRewardCoinsRemaining(Now()), c.afterGrant);
    EXPECT_TRUE(m.IsMultiRewardCoinsRunning());
  }
}

TEST_F(Boosts, TheDisplayEffectShowsOnceAfterAPurchaseFromZero) {
  auto& s = SpeedUp();
  int shown = 0;
  s.OnDisplaySpeedUp = [&] { ++shown; };
  // Opened with an empty bank. The effect depends on that moment as well as on the purchase, and
  // it comes when the dialog closes.
  s.DialogOpened();
  s.AddSpeedUP(GameConfig::TimeSpeedUp);
  s.DialogClosed();
  EXPECT_EQ(shown, 1);
  s.DialogOpened();  // opened with time running: no effect
  s.AddSpeedUP(GameConfig::TimeSpeedUp);
  s.DialogClosed();
  EXPECT_EQ(shown, 1);
}

// The boosts run on the wall clock: time away from the game counts against
// them, a clock moved back adds nothing, and the result stays within 0..max.
TEST_F(Boosts, TimeAwayCountsAcrossARestart) {
  struct Case {
    const char* name;
    int played;      // seconds run in the game before closing
    double away;     // seconds between closing and the next start
    int expected;    // speed-up seconds left at the next start
  } cases[] = {
      {"closed for 100 s", 0, 100, 200},
      {"played 10 s, closed 50 s", 10, 50, 240},
      {"closed longer than the boost", 0, 1000, 0},
      {"clock moved back", 0, -500, 300},
      {"restarted at once", 20, 0, 280},
  };
  // Played and away seconds both come off the 300: 300 - 10 - 50 = 240. Being away for 1000 stops
  // at 0, and a clock set back by 500 leaves the 300 untouched.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartAfter(0);
    // Time survives a restart, so without this the 200 left by the first case would be added to
    // the next 300.
    PlayerData::TotalTimeSpeedUp = 0;
    auto& s = SpeedUp();
    s.AddSpeedUP(300);
    Step(c.played, 0.5);
    RestartAfter(c.away);
    auto& again = SpeedUp();
    EXPECT_NEAR(again._CurrentTime, c.expected, 1);
    EXPECT_EQ(again.IsReadyToUse, c.expected > 0);
    EXPECT_EQ(Contains::SpeedUpTimes > 0, c.expected > 0);
    EXPECT_EQ(LastFlag(Id::SpeedUp), c.expected > 0);
  }
}

TEST_F(Boosts, ASaveWithoutACountedMomentResumesAsSaved) {
  // Written straight to the store, with no moment from which time away could be counted. The 5000
  // seconds are therefore not deducted.
  store->setInt("PlayerTotalTimeMoreCash", 600);
  RestartAfter(5000);
  auto& m = MoreCash();
  EXPECT_EQ(m._CurrentTime, 600);
  EXPECT_TRUE(LastFlag(Id::MoreCash));
  RestartAfter(100);
  // The first start has recorded a moment, so this time the 100 seconds away do count: 600 - 100.
  EXPECT_EQ(MoreCash()._CurrentTime, 500);
}

TEST_F(Boosts, TheBackgroundCountsLikeTimeAway) {
  auto& m = MoreCash();
  m.AddMoreCashTime(300);
  world->setApplicationPaused(true);
  // No frame runs during the pause; the 120 seconds are taken off on return, leaving 180 of the
  // 300.
  wall->advanceSeconds(120);
  world->setApplicationPaused(false);
  EXPECT_NEAR(m._CurrentTime, 180, 1);
}
