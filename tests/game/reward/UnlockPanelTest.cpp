/*
 * Opens the unlock panel, by merging two items or by calling the manager, and checks the coins
 * paid when it is closed or its video is watched. Payment arrives by a flight of coins, so the
 * balance is read after stepping frames. While the opening runs, closing and the video are
 * ignored, so the tests let it finish before they press a button.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ads/facade/AdsManager.h"
#include "game/number/Helper.h"
#include "game/reward/UIUnlockManager.h"
#include "game/reward/UnlockManager.h"
#include "tests/game/reward/RewardFixture.h"

namespace {

class UnlockPanelTest : public RewardFixture {
 protected:
  UnlockManager& unlock() { return *UnlockManager::InstanceIn(engine()); }
  bool PanelShown() { return unlock()._UiUnlockManager->_TransformUnlockHud->activeSelf(); }
  // The level's reward as coins, times n.
  double Reward(int level, int n) {
    // Multiplies before normalising, then spells the amount out in plain coins, the scale Coins()
    // uses: 1.5 at unit 1 gives 1500.
    double v = GameTables::Get().ShareData.GetRewardValue(level) * n;
    int u = GameTables::Get().ShareData.GetRewardUnit(level);
    Helper::FixNumber(v, u);
    return u == 0 ? v : v * std::pow(1000.0, u);
  }
  double Coins() { return PlayerData::Coins * std::pow(1000.0, PlayerData::CoinUnit); }
};

TEST_F(UnlockPanelTest, MergingToANewLevelOpensThePanelAndCloseGivesTheRewardOnce) {
  CompleteTutorial();
  PlayerData::Level = 5;
  SaveCells({{0, 1, 1}, {3, 1, 1}});
  StartRecorded();
  Drag(Finger(0, 1), Finger(3, 1));
  Settle();
  ASSERT_EQ(PlayerData::LastLevelUnlocked, 2);
  EXPECT_EQ(Posted(MissionEnums::MissionId::ReachItems), 1);
  ASSERT_TRUE(PanelShown());
  EXPECT_FALSE(grid()._IsTouchReady);
  EXPECT_TRUE(app().IsDialogEnable);
  stepFrames(60);  // the opening is over
  const double before = Coins();
  Touch("btnUnlockClose");
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(grid()._IsTouchReady);
  stepFrames(120);  // the coins fly to the counter; the new item earns a little meanwhile
  const double paid = Coins() - before;
  EXPECT_GE(paid, Reward(2, 1));
  EXPECT_LT(paid, Reward(2, 1) + 20);
  Touch("btnUnlockClose");  // hidden: nothing more
  stepFrames(120);
  EXPECT_LT(Coins() - before, Reward(2, 1) + 40);
}

TEST_F(UnlockPanelTest, PressesDuringTheOpeningAreIgnoredAndTheVideoGivesTwiceAtOnce) {
  StartRecorded();
  unlock().UnlockItemLevel(3);
  ASSERT_TRUE(unlock()._UiUnlockManager->is_running_unlocked);
  // Called directly, so the refusal is tested in the panel's own methods and not in its buttons.
  unlock()._UiUnlockManager->Close();
  unlock()._UiUnlockManager->WatchAdsDoubleReward();
  EXPECT_TRUE(PanelShown());
  stepFrames(60);  // the 0.9 s opening is over
  ASSERT_FALSE(unlock()._UiUnlockManager->is_running_unlocked);
  Touch("btnUnlockVideo");
  EXPECT_FALSE(PanelShown());
  stepFrames(120);
  // The balance started at zero and nothing else earns here, so it must equal twice the reward,
  // without the margin the merge test allows.
  EXPECT_NEAR(Coins(), Reward(3, 2), 1e-6);
}

TEST_F(UnlockPanelTest, WithoutAVideoTheNoAdsMessageShowsAndThePanelStaysOpen) {
  AdsManager::DefaultRewardVideoAvailable = false;
  StartRecorded();
  unlock().UnlockItemLevel(3);
  stepFrames(60);
  Touch("btnUnlockVideo");
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(Banner(), "No video available right now. Try again later.");
  EXPECT_EQ(PlayerData::Coins, 0);
}

}  // namespace
