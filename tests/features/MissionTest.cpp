// Missions: counting from level 3, target capping, claims of each reward
// kind, levels advancing and rows leaving, and the daily reset.
#include <gtest/gtest.h>

#include "data/events/MissionManagerExtension.h"
#include "data/save/UtcTimeText.h"
#include "engine/log/Logger.h"
#include "features/MissionManager.h"
#include "features/MoreCashManager.h"
#include "features/SpeedUpManager.h"
#include "tests/features/FeatureFixture.h"

using MId = MissionEnums::MissionId;
using RId = RewardEnums::RewardId;

namespace {

// Drives MissionManager over small hand-made tables with posted events, claims, restarts and a
// moved clock, and checks progress, rewards and the daily reset. Entry turns a list of targets
// into levels numbered from 0, all unlocked at player level 3 and paying the same reward, so {5,
// 10} asks for 5 at level 0 and 10 at level 1. Make puts such entries into a manager in the
// fixture's world, and Post sends it events. Mission levels and values live in PlayerData and
// outlast a restart, so loops that need a fresh start clear them by hand.
MissionData Entry(MId id, std::vector<int> targets, RId reward = RId::Diamonds, int value = 5) {
  MissionData d;
  d._MissionId = id;
  for (int i = 0; i < static_cast<int>(targets.size()); ++i) {
    MissionData::MissionProperty p;
    p.Level = i;
    p.PlayerLevelUnlock = 3;
    p.QuantityTarget = targets[static_cast<size_t>(i)];
    p._MissionReward = {{reward, value, 0}};
    d._MissionProperties.push_back(p);
  }
  return d;
}

}  // namespace

class Missions : public FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    // This comes after the base set-up, which loads PlayerData from the store. RestartAfter loads
    // it again, so tests that restart set the level once more.
    PlayerData::Level = 3;
  }
  // The manager over small tables: two daily quests and one other mission.
  MissionManager& Make(std::vector<MissionData> daily = {Entry(MId::TapOnItem, {5, 10}), Entry(MId::TapOnBox, {2})},
                       std::vector<MissionData> others = {Entry(MId::BuyItem, {3, 6})}) {
    auto& m = world->createObject("Missions").addComponent<MissionManager>();
    m.DailyQuest = std::move(daily);
    m.MissionData = std::move(others);
    // The step comes after both tables are filled, so the manager's first update already sees
    // them. The returned reference belongs to the current world; after a restart tests call Make
    // again.
    world->step(0.01);
    return m;
  }
  void Post(MId id, int times = 1) {
    for (int i = 0; i < times; ++i) MissionManagerExtension::PostMissionEvent(this, id);
  }
  int64_t Now() const { return wall->nowUnixMillis() / 1000; }
};

TEST_F(Missions, ATargetReachedStaysCompletedWhateverFollows) {
  auto& m = Make();
  Post(MId::TapOnItem, 4);
  EXPECT_FALSE(m.GetMissionData(MId::TapOnItem)->IsMax);
  EXPECT_FALSE(m.IsHaveMissionCompleted());
  // 4 + 3 makes 7 events against a target of 5, so the count has to stop at 5 in the manager and
  // in PlayerData.
  Post(MId::TapOnItem, 3);
  EXPECT_EQ(m.GetQuantity(MId::TapOnItem), 5);
  EXPECT_EQ(m.GetQuantityTarget(MId::TapOnItem), 5);
  EXPECT_TRUE(m.GetMissionData(MId::TapOnItem)->IsMax);
  EXPECT_TRUE(m.IsHaveMissionCompleted());
  EXPECT_EQ(PlayerData::GetMissionValue(MId::TapOnItem), 5);
  // An update is posted for each of the 7 events, even for the two past the target.
  EXPECT_EQ(Posts(ActionEnums::ActionID::UpdateMissionValue), 7);
}

TEST_F(Missions, CountingStartsAtPlayerLevel3) {
  // Levels 2 and 3 are the two sides of the limit; below it events are dropped, not kept for
  // later.
  struct Case {
    int level;
    int counted;
  } cases[] = {{1, 0}, {2, 0}, {3, 2}, {10, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    RestartAfter(0);
    // Saved progress outlasts the restart, so it is zeroed here or a pass would begin with the
    // count of the one before.
    PlayerData::MissionId.assign(11, 0);
    PlayerData::Level = c.level;
    auto& m = Make();
    Post(MId::TapOnItem, 2);
    EXPECT_EQ(m.GetQuantity(MId::TapOnItem), c.counted);
  }
}

TEST_F(Missions, EachEventCountsForItsOwnMissionOnly) {
  auto& m = Make({Entry(MId::TapOnItem, {5}), Entry(MId::TapOnBox, {5}), Entry(MId::Merge, {5}),
                  Entry(MId::GetBonus, {5}), Entry(MId::UpgradeItem, {5})});
  Post(MId::TapOnBox, 2);
  Post(MId::Merge, 3);
  Post(MId::UpgradeItem);
  // Neither Tutorial nor Spin is in the tables, so these two events must change no count.
  Post(MId::Tutorial);
  Post(MId::Spin);
  EXPECT_EQ(m.GetQuantity(MId::TapOnBox), 2);
  EXPECT_EQ(m.GetQuantity(MId::Merge), 3);
  EXPECT_EQ(m.GetQuantity(MId::UpgradeItem), 1);
  EXPECT_EQ(m.GetQuantity(MId::TapOnItem), 0);
  // BuyItem comes from Make's default list of other missions, which this test leaves in place.
  EXPECT_EQ(m.GetQuantity(MId::BuyItem), 0);
  EXPECT_EQ(m.GetQuantity(MId::GetBonus), 0);
}

TEST_F(Missions, AReachedLevelCompletesAtItsLevelTarget) {
  MissionData reach = Entry(MId::ReachLevel, {1});
  // The event's value is compared with this level and not added up: one event with 4 leaves the
  // mission open although the quantity target is 1, and one with 5 completes it.
  reach._MissionProperties[0].LevelTarget = 5;
  auto& m = Make({reach});
  MissionManagerExtension::PostMissionEvent(this, MId::ReachLevel, 4);
  EXPECT_FALSE(m.GetMissionData(MId::ReachLevel)->IsMax);
  MissionManagerExtension::PostMissionEvent(this, MId::ReachLevel, 5);
  EXPECT_TRUE(m.GetMissionData(MId::ReachLevel)->IsMax);
}

TEST_F(Missions, AClaimGrantsEachRewardKind) {
  struct Case {
    RId kind;
    int value;
  } cases[] = {{RId::X5RewardCoins, 60}, {RId::Diamonds, 7}, {RId::SpeedUp, 150}, {RId::Cash, 250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // Each pass gets a new world and an empty list of posts, so the single layout refresh expected
    // at the end belongs to this claim.
    RestartAfter(0);
    PlayerData::Level = 3;
    PlayerData::MissionLevel.assign(11, 0);
    PlayerData::MissionId.assign(11, 0);
    // Both boost managers exist before the claim, because the speed-up and coin cases read their
    // result from them.
    world->createObject("Boosts").addComponent<SpeedUpManager>();
    world->createObject("Boosts2").addComponent<MoreCashManager>();
    // Two levels are needed to see the mission move on: the claim leads from target 2 at level 0
    // to target 4 at level 1.
    auto& m = Make({Entry(MId::TapOnBox, {2, 4}, c.kind, c.value)});
    // Balances can carry over from earlier passes through the store, so the checks compare with
    // the amounts held before the claim.
    const int diamonds = PlayerData::Diamonds;
    const double coins = PlayerData::Coins;
    Post(MId::TapOnBox, 2);
    m.OnGetReward(MId::TapOnBox);
    switch (c.kind) {
      case RId::X5RewardCoins:
        EXPECT_EQ(PlayerData::TotalTimeMultiRewardCoins, 60);
        EXPECT_TRUE(MoreCashManager::InstanceIn(*world)->IsMultiRewardCoinsRunning());
        break;
      case RId::Diamonds:
        EXPECT_EQ(PlayerData::Diamonds, diamonds + 7);
        // The new balance is already in the store after the claim, without a separate save by the
        // test.
        EXPECT_EQ(store->getInt("PlayerDiamonds"), diamonds + 7);
        break;
      case RId::SpeedUp: EXPECT_EQ(SpeedUpManager::InstanceIn(*world)->Remaining(), 150); break;
      case RId::Cash: EXPECT_EQ(PlayerData::Coins, coins + 250); break;
      default: break;
    }
    // The mission moves on to its next level with progress 0.
    EXPECT_EQ(PlayerData::GetMissionLevel(MId::TapOnBox), 1);
    EXPECT_EQ(m.GetQuantity(MId::TapOnBox), 0);
    EXPECT_EQ(m.GetQuantityTarget(MId::TapOnBox), 4);
    EXPECT_FALSE(m.GetMissionData(MId::TapOnBox)->IsMax);
    EXPECT_EQ(Posts(ActionEnums::ActionID::RefreshLayoutMission), 1);
  }
}

TEST_F(Missions, AClaimBeforeTheTargetGrantsNothing) {
  auto& m = Make();
  Post(MId::TapOnItem, 4);
  m.OnGetReward(MId::TapOnItem);
  EXPECT_EQ(PlayerData::Diamonds, 0);
  EXPECT_EQ(PlayerData::GetMissionLevel(MId::TapOnItem), 0);
  // The refused claim keeps the progress of 4, so one more event would reach the target of 5.
  EXPECT_EQ(m.GetQuantity(MId::TapOnItem), 4);
}

TEST_F(Missions, ARewardKindOutsideTheFiveIsRefused) {
  engine::ScopedLogCapture log;
  MissionData bad = Entry(MId::TapOnBox, {1, 2});
  // The unknown kind goes in front of the valid diamond reward, so a claim that paid row by row
  // would be caught at the first row.
  bad._MissionProperties[0]._MissionReward.insert(bad._MissionProperties[0]._MissionReward.begin(),
                                                  {static_cast<RId>(9), 1, 0});
  auto& m = Make({bad});
  Post(MId::TapOnBox);
  m.OnGetReward(MId::TapOnBox);
  EXPECT_TRUE(log.contains("reward kind 9"));
  EXPECT_EQ(PlayerData::Diamonds, 0);  // not even the valid reward after it
  EXPECT_EQ(PlayerData::GetMissionLevel(MId::TapOnBox), 0);
  // The mission stays completed at level 0: a refused claim does not use it up.
  EXPECT_TRUE(m.GetMissionData(MId::TapOnBox)->IsMax);
}

TEST_F(Missions, TheLastLevelLeavesTheListAndIsNotAddedAgain) {
  auto& m = Make({Entry(MId::TapOnBox, {2})}, {});
  Post(MId::TapOnBox, 2);
  m.OnGetReward(MId::TapOnBox);
  EXPECT_EQ(m.GetMissionData(MId::TapOnBox), nullptr);
  // The only level is 0, so a saved level of 1 means that the quest is finished.
  EXPECT_EQ(PlayerData::GetMissionLevel(MId::TapOnBox), 1);
  Post(MId::TapOnBox, 5);
  EXPECT_EQ(PlayerData::GetMissionLevel(MId::TapOnBox), 1);
  EXPECT_FALSE(m.IsHaveMissionCompleted());
  // The countdown runs to the next UTC midnight (the fixture's day starts at 14:05:09).
  EXPECT_EQ(m._NextTimeForDailyQuest, 86400 - (14 * 3600 + 5 * 60 + 9));
  // The same day after a restart: still gone, with another mission kind in the list or not.
  RestartAfter(60);
  PlayerData::Level = 3;
  auto& again = Make({Entry(MId::TapOnBox, {2}), Entry(MId::TapOnItem, {5})}, {});
  EXPECT_EQ(again.GetMissionData(MId::TapOnBox), nullptr);
  ASSERT_NE(again.GetMissionData(MId::TapOnItem), nullptr);
}

TEST_F(Missions, ANewUtcDayResetsTheDailyQuestsOnly) {
  {
    // Level 0 is completed and claimed for one daily and one other mission, then each gets 2
    // events at level 1. This is the state that the passes below find again.
    auto& m = Make();
    Post(MId::TapOnItem, 5);
    m.OnGetReward(MId::TapOnItem);
    Post(MId::TapOnItem, 2);
    Post(MId::BuyItem, 3);
    m.OnGetReward(MId::BuyItem);
    Post(MId::BuyItem, 2);
  }
  // The passes add up: nine hours after 14:05:09 it is 23:05:09, and one hour more reaches
  // 00:05:09 of the next day.
  struct Case {
    const char* name;
    double later;
    int dailyLevel, dailyValue;
  } cases[] = {
      {"the same day", 9 * 3600, 1, 2},  // 23:05 UTC
      {"after midnight UTC", 1 * 3600, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartAfter(c.later);
    PlayerData::Level = 3;
    auto& m = Make();
    EXPECT_EQ(PlayerData::GetMissionLevel(MId::TapOnItem), c.dailyLevel);
    EXPECT_EQ(m.GetQuantity(MId::TapOnItem), c.dailyValue);
    // BuyItem is not a daily quest, so its level 1 and count of 2 hold on both sides of midnight.
    EXPECT_EQ(PlayerData::GetMissionLevel(MId::BuyItem), 1);
    EXPECT_EQ(m.GetQuantity(MId::BuyItem), 2);
  }
  EXPECT_EQ(PlayerData::_LastTimeDailyQuest, "03/08/2024");
}

TEST_F(Missions, TheCountdownEndResetsTheDailyQuests) {
  auto& m = Make({Entry(MId::TapOnBox, {1})}, {});
  Post(MId::TapOnBox);
  m.OnGetReward(MId::TapOnBox);
  ASSERT_EQ(m.GetMissionData(MId::TapOnBox), nullptr);
  std::string shown;
  m.OnUpdateTime.Add([&](const std::string& t) { shown = t; });
  m.RefreshTime(true);
  // The argument is worked out once, before the first step, so the countdown running down does not
  // shorten the loop. Steps of one second keep the number of updates low, and the 2 extra seconds
  // carry the clock past midnight.
  Step(m._NextTimeForDailyQuest + 2, 1.0);
  EXPECT_FALSE(m._IsUpdateTime);
  // The quest that had left the list is back at level 0 without a restart.
  ASSERT_NE(m.GetMissionData(MId::TapOnBox), nullptr);
  EXPECT_EQ(PlayerData::GetMissionLevel(MId::TapOnBox), 0);
  EXPECT_FALSE(shown.empty());
}
