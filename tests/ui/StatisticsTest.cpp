// The statistics: counted from the game's events, kept across a restart, shown by a press.
#include <gtest/gtest.h>

#include <string>

#include "ads/facade/AdsManager.h"
#include "data/save/PlayerData.h"
#include "game/combat/GameActionManager.h"
#include "game/number/NumberText.h"
#include "tests/game/reward/RewardFixture.h"
#include "ui/StatisticsManager.h"
#include "ui/UIStatisticsManager.h"

namespace {

// Drives the counters through the game's own events and values, and reads the results either from
// the manager or from the rows on the screen.
class Statistics : public RewardFixture {
 protected:
  // The notation is global state, so a test that picks the scientific one would pass it on to
  // later tests if it were not put back here.
  ~Statistics() override { NumberText::SetGameNotation(NumberNotation::Letters); }
  StatisticsManager& stats() { return *StatisticsManager::InstanceIn(engine()); }
  // The marker for a missing row equals no expected value, so the failure message tells a lost
  // element from a wrong count.
  std::string Value(int row) {
    engine::GameObject* g = Find("statValue" + std::to_string(row));
    auto* t = g ? g->getComponent<engine::Text>() : nullptr;
    return t ? t->text : std::string("<missing>");
  }
  // Gives two merges, one enemy, one video, 7 diamonds earned and 2 spent, over 1 + 1 + 120 = 122
  // frames.
  void PlayALittle() {
    auto* missions = MissionEventDispatcher::InstanceIn(engine());
    missions->PostEvent(MissionEnums::MissionId::Merge);
    missions->PostEvent(MissionEnums::MissionId::Merge);
    GameActionManager::InstanceIn(engine())->EarnEnemyCoins(3, 0, {0, 0, 0});
    AdsManager::InstanceIn(engine())->ShowRewardVideo();
    stepFrames(1);
    PlayerData::Coins = 1500;  // a rise of 1,497 over the enemy's 3 and whatever the start held
    PlayerData::CoinUnit = 1;
    PlayerData::Diamonds += 7;
    // This frame separates the rise from the fall. Without it the diamonds would show one net
    // change of +5 instead of 7 earned and 2 spent.
    stepFrames(1);
    PlayerData::Diamonds -= 2;
    PlayerData::Coins = 1;  // a fall: nothing earned
    stepFrames(120);
  }
};

TEST_F(Statistics, CountedFromTheGamesEventsAndKeptAcrossARestart) {
  PlayerData::Coins = 0;
  PlayerData::CoinUnit = 0;
  PlayerData::Diamonds = 10;
  StartRecorded();
  const double startTime = stats().time_played;
  PlayALittle();
  EXPECT_EQ(stats().sessions, 1);
  EXPECT_EQ(stats().merges, 2);
  EXPECT_EQ(stats().enemies_destroyed, 1);
  EXPECT_EQ(stats().videos_watched, 1);
  EXPECT_EQ(stats().diamonds_earned, 7);
  EXPECT_EQ(stats().diamonds_spent, 2);
  EXPECT_GE(stats().coins_earned_unit, 1);
  // At 60 frames a second the 122 frames last about 2.03 seconds, and the tolerance of 0.05 allows
  // for three frames.
  EXPECT_NEAR(stats().time_played - startTime, 122.0 / 60, 0.05);

  StartScene();  // a new session: everything comes back from the save data
  EXPECT_EQ(stats().sessions, 2);
  EXPECT_EQ(stats().merges, 2);
  EXPECT_EQ(stats().enemies_destroyed, 1);
  EXPECT_EQ(stats().videos_watched, 1);
  EXPECT_EQ(stats().diamonds_earned, 7);
  EXPECT_EQ(stats().diamonds_spent, 2);
  EXPECT_EQ(store().getInt("StatMerges", 0), 2);
  EXPECT_GE(stats().time_played, 2.0);
  PlayALittle();
  // The two new merges add to the two loaded ones, so counting goes on from the save and does not
  // begin again at 0.
  EXPECT_EQ(stats().merges, 4);
}

TEST_F(Statistics, OpenedByAPressFromTheSettingsInTheChosenNotation) {
  PlayerData::Coins = 0;
  PlayerData::CoinUnit = 0;
  StartRecorded();
  PlayALittle();
  Touch("btnSettings");
  Touch("btnNotationScientific");
  Touch("btnStatistics");
  ASSERT_TRUE(Find("UIStatisticsManagerHud")->activeInHierarchy());
  EXPECT_FALSE(Find("UISettingsManagerHud")->activeInHierarchy());
  EXPECT_EQ(Value(1), "1");      // sessions
  EXPECT_EQ(Value(5), "2");      // merges
  EXPECT_EQ(Value(7), "1");      // enemies
  // Coins of 1500 in unit 1 are 1,500,000. Only the start and the exponent are compared, as the
  // digits between depend on what else was earned.
  EXPECT_EQ(Value(8).substr(0, 3), "$1.") << Value(8);  // coins earned, about 1.5e6
  EXPECT_NE(Value(8).find("e6"), std::string::npos) << Value(8);
  EXPECT_EQ(Value(9), "7");
  EXPECT_EQ(Value(10), "2");
  EXPECT_EQ(Value(11), "1");
  EXPECT_EQ(Value(0).substr(0, 6), "00:00:") << Value(0);
  Touch("btnCloseStatistics");
  EXPECT_FALSE(Find("UIStatisticsManagerHud")->activeInHierarchy());
  EXPECT_TRUE(grid()._IsTouchReady);
}

TEST_F(Statistics, AMergeAndABoxOpenedByTouchAreCounted) {
  PlayerData::Level = 5;
  SaveCells({{0, 0, 2}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 1}, {0, 1, 1}, {1, 1, 1}, {2, 1, 1}, {3, 1, 1}});
  StartRecorded();
  grid().SetBoxReward(2);  // the one free cell: (4, 1)
  Settle();
  Tap(Finger(4, 1));
  Settle();
  EXPECT_EQ(stats().boxes_opened, 1);
  // Joins two level 1 turrets into a level 2 one. The count of exactly 1 also shows that opening
  // the box was not taken for a merge.
  Drag(Finger(1, 0), Finger(2, 0));
  Settle();
  EXPECT_EQ(LevelAt(2, 0), 2);
  EXPECT_EQ(stats().merges, 1);
}

}  // namespace
