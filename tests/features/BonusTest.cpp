// The flying bonus on the real game scene: its 30 s cycle from the saved
// time, catching it by a tap through the touch input (the item below stays),
// the strict tap area, and what each kind pays.
#include <gtest/gtest.h>

#include <string>

#include "data/save/UtcTimeText.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"
#include "game/number/Helper.h"
#include "features/BonusManager.h"
#include "features/FxMoving.h"
#include "game/earning/EarningManager.h"
#include "tests/game/reward/RewardFixture.h"

namespace {

using Bonus = BonusEnums::BonusId;

class BonusTest : public RewardFixture {
 protected:
  BonusManager& bonus() { return *BonusManager::InstanceIn(engine()); }
  engine::Transform& coins() { return *bonus().transform_bonus_coins; }
  // Both must hold: the object is visible and the manager accepts the bonus as available.
  bool Floating() { return coins().gameObject().activeSelf() && bonus().is_enabled_bonus_currency; }
  int64_t Now() { return UtcTimeText::NowSeconds(); }

  // The scene with the bonus floating, held still at a world point with a kind.
  void StartFloating(Bonus kind, engine::Vec3 at = {0, 1.0f, 0}) {
    // Frames count as sixtieths of a second here, so 30 of them give the bonus half a second to
    // appear.
    StartRecorded();
    stepFrames(30);
    ASSERT_TRUE(Floating());
    Hold(kind, at);
  }
  void Hold(Bonus kind, engine::Vec3 at) {
    // The mover is switched off first; otherwise it would carry the bonus away from the point the
    // test is about to tap.
    bonus().fx_moving_bonus->setEnabled(false);
    coins().setPosition(at);
    bonus()._BonusCurrencyId = kind;
  }
  // The amount is value times 1000 to the power of unit, so 0.5 with unit 1 means 500 coins a
  // second.
  void SetProfit(double value, int unit) {
    auto* earning = EarningManager::InstanceIn(engine());
    earning->_RealProfitPerSec = value;
    earning->_RealProfitUnit = unit;
  }
  // Two seconds for the payment to arrive. Tests that measure the wait afterwards have to count
  // them.
  void Land() { stepFrames(120); }
};

TEST(BonusEarnings, AProfitBelowOneCountsAsOne) {
  struct Case {
    double profit;
    int unit;
    int seconds;
    double value;
    int valueUnit;
  } cases[] = {
      {0.5, 0, 60, 60, 0},
      {0, 0, 60, 60, 0},
      {2, 0, 300, 600, 0},
      {0.5, 1, 60, 30, 1},  // 500 coins a second is not below 1
  };
  for (const Case& c : cases) {
    double v = 0;
    int u = 0;
    BonusManager::EarningsInCoins(c.profit, c.unit, c.seconds, v, u);
    // Compares value and unit together, so the result may be expressed in another unit. For the
    // last case 0.5 thousand times 60 gives 30 thousand, while 0.5 with unit 0 is raised to 1 and
    // gives 60.
    EXPECT_EQ(Helper::CompareAmounts(v, u, c.value, c.valueUnit), 0) << c.profit << " x " << c.seconds;
  }
}

TEST_F(BonusTest, FreeCashPaysAtOnceOnATapAndRestartsTheWait) {
  // Starting from zero makes the balance equal to the payment: a profit of 0.5 counts as 1, times
  // 60 seconds.
  PlayerData::Coins = 0;
  PlayerData::CoinUnit = 0;
  StartFloating(Bonus::FreeCash);
  SetProfit(0.5, 0);
  Tap({0, 1.0f, 0});
  Land();
  EXPECT_EQ(Helper::CompareAmounts(PlayerData::Coins, PlayerData::CoinUnit, 60, 0), 0);
  EXPECT_EQ(Posted(MissionEnums::MissionId::GetBonus), 1);
  // The time is stamped at the tap and two seconds of landing have passed since, hence the
  // tolerance of 3.
  EXPECT_NEAR(static_cast<double>(*UtcTimeText::Parse(PlayerData::_LastTimeAppearBonusCurrency)),
              static_cast<double>(Now()), 3);
  EXPECT_FALSE(Floating());
  // Landing took 2 seconds, so this reaches 29 of the 30 and the bonus is still hidden. Three more
  // make 32.
  stepFrames(60 * 27);
  EXPECT_FALSE(Floating());
  stepFrames(60 * 3);
  EXPECT_TRUE(Floating());
}

TEST_F(BonusTest, ATapOnTheBonusOverAnItemDoesNotPickUpTheItem) {
  CompleteTutorial();
  // Saved before the scene starts, so the board comes up with a level 4 item in that cell.
  SaveCells({{0, 1, 4}});
  StartFloating(Bonus::FreeCash);
  Hold(Bonus::FreeCash, Finger(0, 1));
  Press(Finger(0, 1));
  EXPECT_FALSE(grid()._IsBeginDrag);
  EXPECT_EQ(grid()._NodeComponentInDrag, nullptr);
  // Dragging to another cell would move the item if the press had reached it; the level found at
  // (0, 1) shows that it did not.
  MoveTo(Finger(3, 1));
  Release(Finger(3, 1));
  Settle();
  EXPECT_EQ(LevelAt(0, 1), 4);
  EXPECT_EQ(Posted(MissionEnums::MissionId::GetBonus), 1);
  // With the bonus gone the same press picks the item up.
  Press(Finger(0, 1));
  // The counterpart of the first press: the position does hit the item, so it was the bonus that
  // kept the grid from reacting.
  EXPECT_TRUE(grid()._IsBeginDrag);
  Release(Finger(0, 1));
  Settle();
  EXPECT_EQ(LevelAt(0, 1), 4);
}

TEST_F(BonusTest, TheTapAreaIsStrict) {
  StartFloating(Bonus::X5Cash, {1.0f, 1.0f, 0});
  // Half sizes, because the area is centred on the bonus. The centre lies at (1, 1), so an area
  // measured from the origin would fail.
  const float hw = bonus().width_bonus_currency / 2, hh = bonus().height_bonus_currency / 2;
  struct Case {
    const char* what;
    engine::Vec3 at;
    bool caught;
  } cases[] = {
      {"right edge", {1.0f + hw, 1.0f, 0}, false},
      {"left edge", {1.0f - hw, 1.0f, 0}, false},
      {"top edge", {1.0f, 1.0f + hh, 0}, false},
      {"bottom edge", {1.0f, 1.0f - hh, 0}, false},
      {"just inside a corner", {1.0f + hw * 0.99f, 1.0f - hh * 0.99f, 0}, true},
  };
  // The catching case has to be last, since an open dialog makes the following calls return false
  // whatever the position.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(bonus().PostPositionBonusCoins(c.at), c.caught);
  }
  EXPECT_TRUE(bonus().IsEnable);  // the last one opened the dialog
  EXPECT_FALSE(bonus().PostPositionBonusCoins({1.0f, 1.0f, 0}));  // not again while it is open
}

TEST_F(BonusTest, AVideoKindOpensTheDialogAndPaysAfterTheVideo) {
  PlayerData::Diamonds = 0;
  StartFloating(Bonus::FreeDiamonds);
  Tap({0, 1.0f, 0});
  ASSERT_TRUE(bonus().IsEnable);
  EXPECT_TRUE(Find("UIBonusReward")->activeSelf());
  EXPECT_EQ(bonus().label_value_get->text, "5");
  Touch("btnBonusWatch");
  Land();
  EXPECT_EQ(PlayerData::Diamonds, 5);
  EXPECT_FALSE(bonus().IsEnable);
  EXPECT_FALSE(app().IsDialogEnable);
  EXPECT_EQ(Posted(MissionEnums::MissionId::GetBonus), 1);
}

TEST_F(BonusTest, ClosingTheDialogKeepsTheBonusFloating) {
  StartFloating(Bonus::X5Cash);
  Tap({0, 1.0f, 0});
  ASSERT_TRUE(bonus().IsEnable);
  // Closing without the video is no catch: nothing is posted, the bonus stays up and the grid
  // takes touches again.
  Touch("btnBonusClose");
  EXPECT_FALSE(bonus().IsEnable);
  EXPECT_TRUE(Floating());
  EXPECT_EQ(Posted(MissionEnums::MissionId::GetBonus), 0);
  EXPECT_TRUE(grid()._IsTouchReady);
}

TEST_F(BonusTest, ABonusOfNoPaymentStillCountsAndRestartsTheWait) {
  PlayerData::Diamonds = 3;
  PlayerData::Coins = 10;
  StartFloating(Bonus::X5RewardCoins);
  Tap({0, 1.0f, 0});
  ASSERT_TRUE(bonus().IsEnable);
  Touch("btnBonusWatch");
  Land();
  // This kind adds neither diamonds nor coins, yet the mission count and the restarted wait are
  // the same as for a paid one.
  EXPECT_EQ(PlayerData::Diamonds, 3);
  EXPECT_EQ(PlayerData::Coins, 10);
  EXPECT_EQ(Posted(MissionEnums::MissionId::GetBonus), 1);
  EXPECT_FALSE(Floating());
  EXPECT_EQ(bonus().WaitSeconds(), 30 - 2);  // two seconds of landing since the payment
}

TEST_F(BonusTest, BackFromTheBackgroundWithinTheWaitStaysHiddenForTheRest) {
  StartFloating(Bonus::FreeCash);
  Tap({0, 1.0f, 0});
  stepFrames(60 * 10);
  engine().setApplicationPaused(true);
  stepFrames(1);
  // Only the wall clock moves while paused. The wait is then 10 seconds played, 10 away and 8
  // played, 28 in all, and the next 3 pass the 30.
  wall().advanceSeconds(10);
  engine().setApplicationPaused(false);
  stepFrames(60 * 8);
  EXPECT_FALSE(Floating());
  stepFrames(60 * 3);
  EXPECT_TRUE(Floating());
}

TEST_F(BonusTest, ASavedTimeInTheFutureWaitsNoMoreThanThirtySeconds) {
  // An hour ahead. Taken literally the wait would be 3630 seconds, so the expected 30 shows the
  // cap.
  PlayerData::_LastTimeAppearBonusCurrency = UtcTimeText::Format(Now() + 3600);
  StartRecorded();
  EXPECT_EQ(bonus().WaitSeconds(), 30);
  stepFrames(60 * 31);
  EXPECT_TRUE(Floating());
}

TEST_F(BonusTest, TheKindChangesAtEveryTurnAndTheAmountShows) {
  StartRecorded();
  SetProfit(0, 0);
  stepFrames(30);
  ASSERT_TRUE(Floating());
  int turns = 0;
  auto& moving = *bonus().fx_moving_bonus;
  auto previous = moving.OnMovingEnd;
  // The replaced handler is called as well, so the bonus still turns and changes its kind while
  // the turns are counted.
  moving.OnMovingEnd = [&] {
    ++turns;
    previous();
  };
  stepFrames(60 * 20);
  // Put back because the lambda refers to a local counter that is gone once the test returns.
  moving.OnMovingEnd = previous;
  EXPECT_GE(turns, 2);
  const engine::Vec3 p = coins().localPosition();
  EXPECT_LE(std::abs(p.x), moving._PositionEnd.x + 1e-3f);
  EXPECT_FALSE(bonus().icon_reward->sprite.empty());
  // The kind None has no amount to show, so the text is checked for the others only.
  if (bonus()._BonusCurrencyId != Bonus::None) {
    EXPECT_FALSE(bonus().value_bonus->text.empty());
  }
}

}  // namespace
