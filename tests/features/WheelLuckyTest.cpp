// The lucky wheel on the real game scene: regeneration from the saved time,
// the free and diamond spins pressed through the touch input, the stop on
// the drawn sector, collecting, and the table check.
#include <gtest/gtest.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "data/pool/PoolManager.h"
#include "data/save/Contains.h"
#include "data/save/UtcTimeText.h"
#include "data/tables/WheelLuckyData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ads/facade/AdsManager.h"
#include "game/combat/GameActionManager.h"
#include "game/number/Helper.h"
#include "features/MoreCashManager.h"
#include "features/SpeedUpManager.h"
#include "features/UIWheelLucky.h"
#include "features/WheelLuckyManager.h"
#include "tests/game/reward/RewardFixture.h"

namespace {

using Reward = RewardEnums::RewardId;

// Plays the lucky wheel in the started scene and checks the stored spins, the countdown, the price
// of a spin, where the wheel stops and what it pays. SaveWheel and the PlayerData balances must be
// set before OpenWheel, which starts the scene and opens the dialog. From there a spin button
// makes the wheel busy, UntilReward waits for the turn to end, and a tap on the reward frees the
// wheel again. Some tests skip the buttons and set the wheel's state directly, to choose a reward
// or a saved time. The table check is also tested alone, without a scene.
class WheelTest : public RewardFixture {
 protected:
  WheelLuckyManager& wheel() { return *WheelLuckyManager::InstanceIn(engine()); }
  UIWheelLucky& view() { return *UIWheelLucky::InstanceIn(engine()); }
  int64_t Now() { return UtcTimeText::NowSeconds(); }

  // Saved wheel state, `awaySeconds` before the scene starts.
  void SaveWheel(int spins, int64_t awaySeconds, bool watched = false) {
    PlayerData::_LastNumberTurnSpin = spins;
    PlayerData::_LastTimeSpinLucky = UtcTimeText::Format(Now() - awaySeconds);
    PlayerData::IsWatchAdsForSpin = watched;
  }
  void OpenWheel() {
    // Level 2 is the lowest at which the button opens the wheel.
    PlayerData::Level = 2;
    StartRecorded();
    Touch("btnWheel");
    ASSERT_TRUE(wheel().IsEnable);
  }
  // Frames until the turn has ended and the reward may be tapped.
  void UntilReward() {
    // The frame limit makes a wheel that never stops fail the assertion below instead of hanging
    // the test.
    for (int i = 0; i < 2000 && !wheel().IsReadyToGetReward; ++i) stepFrames(1);
    ASSERT_TRUE(wheel().IsReadyToGetReward);
  }
  bool TimeShown() { return view()._TextNextTime->gameObject().activeSelf(); }
};

TEST_F(WheelTest, SpinsRegenerateFromTheSavedTime) {
  // A spin comes back every 600 seconds up to three. 1500 seconds hold two whole periods, and the
  // remaining 300 are dropped, so the wait is a full 600 again; 300 seconds give no spin and leave
  // 300 to wait; 7200 would give twelve, but the cap stops at three.
  struct Case {
    const char* what;
    int spins;
    int64_t away;
    int spinsAfter;
    int wait;
    bool countdown;
    bool newPeriod;  // the saved time moved to now
  } cases[] = {
      {"25 minutes with none: two, the extra 5 minutes dropped", 0, 1500, 2, 600, true, true},
      {"5 minutes: still counting", 0, 300, 0, 300, true, false},
      {"hours away: capped at three, no countdown", 1, 7200, 3, 0, false, false},
      {"three stored: no countdown", 3, 0, 3, 0, false, false},
      {"saved time ahead of the clock: a whole period to wait", 1, -500, 1, 600, true, true},
  };
  // The scene starts once; each case then replaces the saved state and calls RefreshTime itself.
  StartRecorded();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveWheel(c.spins, c.away);
    const std::string before = PlayerData::_LastTimeSpinLucky;
    wheel().RefreshTime();
    EXPECT_EQ(PlayerData::_LastNumberTurnSpin, c.spinsAfter);
    EXPECT_EQ(wheel()._TimeForWaiting, c.wait);
    EXPECT_EQ(wheel()._IsReadyUpdate, c.countdown);
    EXPECT_EQ(PlayerData::_LastTimeSpinLucky != before, c.newPeriod);
    if (c.newPeriod) {
      EXPECT_EQ(PlayerData::_LastTimeSpinLucky, UtcTimeText::Format(Now()));
    }
    // The wheel on the game screen moves only while there is a spin to use.
    EXPECT_EQ(screen().IsLuckyWheelAnimated(), c.spinsAfter > 0);
  }
}

TEST_F(WheelTest, TheScreenCountsDownOnlyWhileCountingAndShowsTheSpins) {
  // 590 of the 600 seconds have passed, so about ten remain; the range below leaves room for the
  // time that opening the dialog takes.
  SaveWheel(1, 590);
  OpenWheel();
  EXPECT_EQ(view()._TextNumberSpin->text, "1/3");
  ASSERT_TRUE(TimeShown());
  EXPECT_GE(wheel()._TimeForWaiting, 8);
  EXPECT_LE(wheel()._TimeForWaiting, 10);
  EXPECT_EQ(view()._TextNextTime->text, std::string(Helper::ConvertToTime(wheel()._TimeForWaiting)));
  // Eleven seconds at 60 frames each outlast the remaining wait, so the second spin arrives and a
  // new period begins.
  stepFrames(60 * 11);
  EXPECT_EQ(PlayerData::_LastNumberTurnSpin, 2);
  EXPECT_EQ(view()._TextNumberSpin->text, "2/3");
  EXPECT_GE(wheel()._TimeForWaiting, 598);
}

TEST_F(WheelTest, ASpinFromThreeStartsAFreshWaitAndUsesOneSpin) {
  SaveWheel(3, 0);
  PlayerData::Diamonds = 5;
  OpenWheel();
  // With three spins stored nothing is counting, so no time is shown until one is used.
  EXPECT_FALSE(TimeShown());
  Touch("btnSpinGem");
  EXPECT_TRUE(wheel().IsBusy);
  EXPECT_EQ(PlayerData::_LastNumberTurnSpin, 2);
  // A paid spin costs 2 diamonds, so 5 become 3.
  EXPECT_EQ(PlayerData::Diamonds, 3);
  EXPECT_EQ(wheel()._TimeForWaiting, 600);
  EXPECT_TRUE(TimeShown());
  // One second of difference is allowed, because the clock may tick over between the press and
  // this check.
  EXPECT_NEAR(static_cast<double>(*UtcTimeText::Parse(PlayerData::_LastTimeSpinLucky)), static_cast<double>(Now()), 1);
  EXPECT_EQ(Posted(MissionEnums::MissionId::Spin), 1);
}

TEST_F(WheelTest, TheFreeButtonFirstPlaysAVideoThenTheNextPressSpins) {
  SaveWheel(2, 0);
  OpenWheel();
  EXPECT_EQ(view()._LabelFree->text, "Watch to spin");
  Touch("btnSpinFree");
  EXPECT_TRUE(PlayerData::IsWatchAdsForSpin);
  // The watched video is saved at once, before the spin it pays for.
  EXPECT_EQ(store().getInt("PlayerWatchForSpin"), 1);
  EXPECT_FALSE(wheel().IsBusy);
  // The video only unlocks the spin; the stored count goes down with the second press.
  EXPECT_EQ(PlayerData::_LastNumberTurnSpin, 2);
  EXPECT_EQ(view()._LabelFree->text, "Let's spin!");

  Touch("btnSpinFree");
  EXPECT_TRUE(wheel().IsBusy);
  EXPECT_EQ(PlayerData::_LastNumberTurnSpin, 1);
  UntilReward();
  EXPECT_FALSE(PlayerData::IsWatchAdsForSpin);  // the video was used by this spin
  EXPECT_EQ(view()._LabelFree->text, "Watch to spin");
  Touch("btnReward");
  EXPECT_FALSE(wheel().IsBusy);
  EXPECT_FALSE(Find("RewardDisplay")->activeSelf());
}

TEST_F(WheelTest, WithoutAVideoTheFreeButtonAlertsAndDoesNotSpin) {
  SaveWheel(2, 0);
  OpenWheel();
  // The video is withdrawn after the scene has started, so the button itself still works and only
  // the video is lacking.
  AdsManager::InstanceIn(engine())->IsRewardVideoAvailable = false;
  Touch("btnSpinFree");
  EXPECT_FALSE(PlayerData::IsWatchAdsForSpin);
  EXPECT_FALSE(wheel().IsBusy);
  EXPECT_EQ(Banner(), "No video available right now. Try again later.");
}

TEST_F(WheelTest, APaidSpinKeepsAWatchedVideo) {
  SaveWheel(2, 0, /*watched=*/true);
  PlayerData::Diamonds = 2;
  OpenWheel();
  Touch("btnSpinGem");
  ASSERT_TRUE(wheel().IsBusy);
  UntilReward();
  Touch("btnReward");
  // Diamonds paid for this spin, so the watched video stays valid for a later free one.
  EXPECT_TRUE(PlayerData::IsWatchAdsForSpin);
  EXPECT_EQ(view()._LabelFree->text, "Let's spin!");
}

TEST_F(WheelTest, NotEnoughDiamondsUsesNoSpin) {
  SaveWheel(2, 0);
  // One diamond is one short of the price of 2; the refusal must leave both the spins and the
  // balance untouched.
  PlayerData::Diamonds = 1;
  OpenWheel();
  Touch("btnSpinGem");
  EXPECT_FALSE(wheel().IsBusy);
  EXPECT_EQ(PlayerData::_LastNumberTurnSpin, 2);
  EXPECT_EQ(PlayerData::Diamonds, 1);
  EXPECT_EQ(Banner(), "Not enough diamonds");
}

TEST_F(WheelTest, NoStoredSpinLeavesBothButtonsIdle) {
  // A watched video and plenty of diamonds are on hand, so the lack of a stored spin is the only
  // thing that can stop the two buttons.
  SaveWheel(0, 0, /*watched=*/true);
  PlayerData::Diamonds = 10;
  OpenWheel();
  Touch("btnSpinFree");
  Touch("btnSpinGem");
  EXPECT_FALSE(wheel().IsBusy);
  EXPECT_EQ(PlayerData::Diamonds, 10);
  EXPECT_TRUE(PlayerData::IsWatchAdsForSpin);
}

TEST_F(WheelTest, BothSpinButtonsLookDisabledWhileNoSpinIsStored) {
  SaveWheel(1, 0);
  PlayerData::Diamonds = 10;
  OpenWheel();
  // The buttons are looked up once and read again later, so the test follows the same two objects
  // through every change.
  engine::Button* free = ButtonNamed("btnSpinFree");
  engine::Button* gem = ButtonNamed("btnSpinGem");
  EXPECT_TRUE(free->isInteractable());
  EXPECT_TRUE(gem->isInteractable());
  Touch("btnSpinGem");  // the last stored spin
  ASSERT_TRUE(wheel().IsBusy);
  UntilReward();
  EXPECT_EQ(PlayerData::_LastNumberTurnSpin, 0);
  EXPECT_FALSE(free->isInteractable()) << "the wheel has stopped, but there is nothing to spin";
  EXPECT_FALSE(gem->isInteractable());

  // The countdown ends: the waiting period has passed and a spin comes back.
  PlayerData::_LastTimeSpinLucky = UtcTimeText::Format(Now() - 601);
  wheel().RefreshTime();
  stepFrames(1);
  EXPECT_EQ(PlayerData::_LastNumberTurnSpin, 1);
  EXPECT_TRUE(free->isInteractable());
  EXPECT_TRUE(gem->isInteractable());
}

TEST_F(WheelTest, TheTargetAngleIsWholeTurnsThenTheSectorMiddle) {
  // The arguments are turns, sectors and index. Five turns are 1800 degrees and one of 8 sectors
  // spans 45, so index 2 adds 90 to reach its start and 22.5 to reach its middle: 1912.5.
  EXPECT_FLOAT_EQ(WheelLuckyManager::TargetAngle(5, 8, 2), 1912.5f);
  EXPECT_FLOAT_EQ(WheelLuckyManager::TargetAngle(5, 4, 0), 1845.0f);
  EXPECT_FLOAT_EQ(WheelLuckyManager::TargetAngle(5, 4, 3), 2115.0f);
}

TEST_F(WheelTest, TheWheelStopsWithTheDrawnSectorUnderThePointer) {
  SaveWheel(3, 0);
  // Three spins at 2 diamonds each cost 6, so the balance never gets in the way.
  PlayerData::Diamonds = 20;
  OpenWheel();
  for (int spin = 0; spin < 3; ++spin) {
    SCOPED_TRACE(spin);
    Touch("btnSpinGem");
    ASSERT_TRUE(wheel().IsBusy);
    EXPECT_TRUE(Find("btnWheelClose") != nullptr);
    Touch("btnWheelClose");  // refused while turning
    EXPECT_TRUE(wheel().IsEnable);
    UntilReward();
    Touch("btnWheelClose");  // refused while the reward shows
    EXPECT_TRUE(wheel().IsEnable);
    // Whole turns drop out of the resting angle: a target of 1912.5 would leave the wheel at
    // 112.5.
    EXPECT_FLOAT_EQ(view()._TransformLuckyWheel->localRotationZ(), std::fmod(wheel().LastTargetAngle(), 360.0f));
    const int index = GameTables::Get().WheelLuckyData.GetIndexReward(wheel()._RewardId);
    const engine::Vec3 centre = view()._TransformLuckyWheel->position();
    const engine::Vec3 icon = view()._ImageIcons[static_cast<size_t>(index)]->transform().position();
    // The pointer is at the top, so the drawn icon must lie straight above the wheel's centre and
    // well away from it.
    EXPECT_NEAR(icon.x, centre.x, 1.0f);
    EXPECT_GT(icon.y, centre.y + 100);
    EXPECT_EQ(view()._SpriteReward->sprite, GameTables::Get().WheelLuckyData.GetIcon(wheel()._RewardId));
    Touch("btnReward");
    EXPECT_FALSE(wheel().IsBusy);
  }
  // With the last reward collected, the same button that was refused during each spin now closes
  // the dialog.
  Touch("btnWheelClose");
  EXPECT_FALSE(wheel().IsEnable);
  EXPECT_FALSE(app().IsDialogEnable);
}

TEST_F(WheelTest, EachRewardKindIsPaid) {
  // Starting from 0 diamonds, the final balance equals the wheel's prize.
  PlayerData::Diamonds = 0;
  OpenWheel();
  int speedUp = 0, multiplier = 0;
  // These replacements add up the seconds handed over, so each amount can be compared with the
  // table and the boosts' own limits play no part.
  wheel().add_speed_up = [&](int s) { speedUp += s; };
  wheel().set_multi_reward_coins = [&](int s) { multiplier += s; };
  const auto& table = GameTables::Get().WheelLuckyData;
  const size_t freeBefore = grid().FreeCount();

  struct Case {
    Reward id;
  } cases[] = {{Reward::Diamonds}, {Reward::SpeedUp}, {Reward::X5RewardCoins}, {Reward::Box}, {Reward::Cash}};
  for (const Case& c : cases) {
    // The drawn reward and both flags are set by hand, since a real spin draws its reward and
    // could not be relied on to cover every kind.
    wheel()._RewardId = c.id;
    wheel().IsBusy = true;
    wheel().IsReadyToGetReward = true;
    wheel().TapToGetReward();
    // The wheel is freed even after the Cash reward, which it refuses to pay and only logs.
    EXPECT_FALSE(wheel().IsBusy);
  }
  stepFrames(180);  // the diamonds land, the boxes drop
  EXPECT_EQ(PlayerData::Diamonds, table.GetQuantity(Reward::Diamonds));
  EXPECT_EQ(speedUp, table.GetQuantity(Reward::SpeedUp));
  EXPECT_EQ(multiplier, table.GetQuantity(Reward::X5RewardCoins));
  // Each dropped box fills one free cell of the grid, so the loss of free cells equals the number
  // of boxes.
  EXPECT_EQ(freeBefore - grid().FreeCount(), static_cast<size_t>(table.GetQuantity(Reward::Box)));
  EXPECT_TRUE(log().contains("cannot pay a Cash reward"));
}

TEST_F(WheelTest, ASpeedUpOrAMultiplierWonOnTheWheelStartsThatBoost) {
  // Both boosts start empty, so whatever runs afterwards was won on the wheel.
  PlayerData::TotalTimeSpeedUp = 0;
  PlayerData::TotalTimeMultiRewardCoins = 0;
  OpenWheel();
  const auto& table = GameTables::Get().WheelLuckyData;
  auto& speedUp = *SpeedUpManager::InstanceIn(engine());
  auto& moreCash = *MoreCashManager::InstanceIn(engine());
  ASSERT_FALSE(speedUp.IsEnableSpeedUp());
  ASSERT_FALSE(moreCash.IsMultiRewardCoinsRunning());
  engine::GameObject* badge = Find("multiCoinsHub");
  ASSERT_NE(badge, nullptr);
  EXPECT_FALSE(badge->activeInHierarchy());
  for (Reward id : {Reward::SpeedUp, Reward::X5RewardCoins}) {
    wheel()._RewardId = id;
    wheel().IsBusy = true;
    wheel().IsReadyToGetReward = true;
    wheel().TapToGetReward();
  }
  // The boosts have their own limits: a prize above 480 seconds of speed-up or 120 seconds of
  // multiplier is cut to that.
  EXPECT_EQ(speedUp.Remaining(), std::min(table.GetQuantity(Reward::SpeedUp), 480));
  EXPECT_GT(Contains::SpeedUpTimes, 0.0f);
  EXPECT_TRUE(moreCash.IsMultiRewardCoinsRunning());
  EXPECT_EQ(GameActionManager::MultiRewardCoinsRemaining(Now()), std::min(table.GetQuantity(Reward::X5RewardCoins), 120));
  EXPECT_GT(Contains::MultiRewardFromLuckyWheel, 0.0f);
  // The game screen's badge: the earnings factor and the time left.
  stepFrames(1);
  EXPECT_TRUE(badge->activeInHierarchy());
  const std::string left(Helper::ConvertToTime(GameActionManager::MultiRewardCoinsRemaining(Now())));
  // The factor shown is 1 plus the bonus, so a bonus of 4 would read as 5, and the {:g} format
  // leaves out trailing zeros.
  EXPECT_EQ(engine::ViewFind::Child<engine::Text>(*badge, "multiCoinsText")->text,
            "\u00D7" + fmt::format("{:g}", 1 + Contains::MultiRewardFromLuckyWheel) + " " + left);
}

TEST_F(WheelTest, TheSpeedUpDisplayEffectPlaysFromThePoolAndGoesBack) {
  StartRecorded();
  auto& pool = *PoolManager::InstanceIn(engine());
  const size_t idle = pool.IdleCount(PoolEnums::PoolId::FxUIDisplaySpeedUp);
  // At least one effect must be idle beforehand, so that the drop by one below shows it was taken
  // from the pool.
  ASSERT_GE(idle, 1u);
  auto& speedUp = *SpeedUpManager::InstanceIn(engine());
  // The callback is checked before it is called, as calling an empty function object would throw.
  ASSERT_TRUE(speedUp.OnDisplaySpeedUp);
  speedUp.OnDisplaySpeedUp();
  EXPECT_EQ(pool.IdleCount(PoolEnums::PoolId::FxUIDisplaySpeedUp), idle - 1);
  // The effect has to end and return by itself within these frames; the test never gives it back.
  stepFrames(120);
  EXPECT_EQ(pool.IdleCount(PoolEnums::PoolId::FxUIDisplaySpeedUp), idle);
}

TEST(WheelTable, TheCheckRefusesTablesThatDisagreeWithTheWheel) {
  // Quantity, weight and icon are the same in every row, so the cases differ only in kinds and
  // counts.
  auto row = [](Reward id) { return WheelLuckyData::WheelLuckyProperty{id, 5, 10, "icon"}; };
  struct Case {
    const char* what;
    std::vector<WheelLuckyData::WheelLuckyProperty> rows;
    int sectors;
    int pictures;
    const char* problem;  // nullptr: accepted
  } cases[] = {
      {"one row per kind", {row(Reward::Diamonds), row(Reward::Box)}, 2, 2, nullptr},
      {"a kind twice", {row(Reward::Diamonds), row(Reward::Box), row(Reward::Diamonds)}, 3, 3, "both Diamonds"},
      {"a cash row", {row(Reward::Diamonds), row(Reward::Cash)}, 2, 2, "Cash reward"},
      {"fewer sectors than rows", {row(Reward::Diamonds), row(Reward::Box)}, 3, 2, "3 sectors"},
      {"fewer pictures than rows", {row(Reward::Diamonds), row(Reward::Box)}, 2, 1, "1 sector pictures"},
      {"sectors not dividing the turn", {row(Reward::Diamonds), row(Reward::Box), row(Reward::SpeedUp),
                                         row(Reward::X5RewardCoins), row(Reward::Cash), row(Reward::Box),
                                         row(Reward::Diamonds)}, 7, 7, "whole degrees"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WheelLuckyData table;
    table._WheelLuckyProperties = c.rows;
    const auto problems = WheelLuckyManager::TableProblems(table, c.sectors, c.pictures);
    if (!c.problem) {
      EXPECT_TRUE(problems.empty());
      continue;
    }
    bool found = false;
    // A table can have several problems at once: the seven-row one also repeats kinds and holds
    // Cash. The expected text may therefore be in any of the messages.
    for (const auto& p : problems) found |= p.find(c.problem) != std::string::npos;
    EXPECT_TRUE(found) << "no problem mentions \"" << c.problem << "\"";
  }
}

TEST_F(WheelTest, TheGameTableMatchesTheScene) {
  StartRecorded();
  EXPECT_TRUE(wheel().IsTableValid);
  // A mismatch between the table and the scene would be logged with this prefix.
  EXPECT_FALSE(log().contains("wheel:"));
}

TEST_F(WheelTest, ADuplicateRowStopsTheWheelFromSpinning) {
  // The loaded table, changed for this test only.
  auto& rows = const_cast<WheelLuckyData&>(GameTables::Get().WheelLuckyData)._WheelLuckyProperties;
  // The rows are copied before the change, because restoring them needs the original second row.
  const auto saved = rows;
  // The change is made before OpenWheel, so the scene starts with the repeated row already in the
  // table.
  rows[1] = rows[0];
  // The destructor puts the rows back however the test ends, including an early return from a
  // failed ASSERT.
  struct Restore {
    std::vector<WheelLuckyData::WheelLuckyProperty>& rows;
    std::vector<WheelLuckyData::WheelLuckyProperty> saved;
    ~Restore() { rows = saved; }
  } restore{rows, saved};
  SaveWheel(3, 0);
  // Three spins and enough diamonds are ready, so only the rejected table can keep the wheel
  // still.
  PlayerData::Diamonds = 5;
  OpenWheel();
  EXPECT_FALSE(wheel().IsTableValid);
  EXPECT_TRUE(log().contains("a spin would show one and pay the other"));
  Touch("btnSpinGem");
  EXPECT_FALSE(wheel().IsBusy);
  EXPECT_EQ(PlayerData::_LastNumberTurnSpin, 3);
  EXPECT_EQ(PlayerData::Diamonds, 5);
}

TEST_F(WheelTest, BelowLevelTwoTheButtonOnlyTellsTheLevel) {
  // Level 1 is just below the limit, and the banner has to name the missing level 2.
  PlayerData::Level = 1;
  StartRecorded();
  Touch("btnWheel");
  EXPECT_FALSE(wheel().IsEnable);
  EXPECT_NE(Banner().find('2'), std::string::npos);
}

}  // namespace
