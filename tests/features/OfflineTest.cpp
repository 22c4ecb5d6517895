// Offline earnings: the seconds away, the table's share, the cap, the
// choices and paying exactly once.
#include <gtest/gtest.h>

#include "data/save/UtcTimeText.h"
#include "features/OfflineManager.h"
#include "game/number/Helper.h"
#include "tests/features/FeatureFixture.h"

// Checks how much OfflineManager offers for an absence and what each way of accepting it pays.
// Make saves a last-seen time relative to the test clock and then creates the manager with a
// two-row table; EnableOfflineProfit works out the offer and leaves it pending until it is taken
// plainly, after a video or for diamonds. Balances live in PlayerData and the world holds the
// manager, so the loops restart before each case.
class Offline : public FeatureTest {
 protected:
  OfflineManager& Make(double awaySeconds) {
    // A negative absence gives a time ahead of the clock: -7200 means last seen two hours from
    // now.
    PlayerData::_LastTimeOnline = UtcTimeText::Format(wall->nowUnixMillis() / 1000 - static_cast<int64_t>(awaySeconds));
    auto& o = world->createObject("Offline").addComponent<OfflineManager>();
    // Up to 1 hour pays 10 percent and up to 8 hours 50 percent. The share applies to the whole
    // absence, so three hours give 10800 * 0.5 = 5400 seconds, and thirty hours are cut to eight.
    o._OfflineData.rows = {{0, 1, 10}, {1, 8, 50}};
    return o;
  }
};

TEST_F(Offline, TheShareOfTheSecondsAwayIsPaid) {
  struct Case {
    const char* name;
    double away;
    double profit;
    int unit;
    bool offered;
    double effective;
  } cases[] = {
      {"three hours", 3 * 3600, 2, 0, true, 5400},
      {"longer than the table", 30 * 3600, 2, 0, true, 8 * 3600 * 0.5},
      {"half an hour", 1800, 4, 0, true, 180},
      {"profit below 1 at unit 0", 3 * 3600, 0.9, 0, false, 0},
      {"profit below 1 at unit 1", 3 * 3600, 0.9, 1, true, 5400},
      {"no time away", 0, 2, 0, false, 0},
      {"last seen in the future", -7200, 2, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartAfter(0);
    auto& o = Make(c.away);
    EXPECT_EQ(o.EnableOfflineProfit(c.profit, c.unit), c.offered);
    EXPECT_EQ(o.IsPending(), c.offered);
    if (!c.offered) {
      EXPECT_EQ(o._RevenueOffline, 0);
      // Coins stay at 0 in the whole test, since an offer is only made here and never taken.
      EXPECT_EQ(PlayerData::Coins, 0);
      continue;
    }
    EXPECT_DOUBLE_EQ(o.EffectiveSeconds(), c.effective);
    double expected = 0;
    int expectedUnit = 0;
    // The same helper builds the expected amount, so a carry into a higher unit is matched as
    // well.
    Helper::AddValue(expected, expectedUnit, c.profit, c.unit, c.effective);
    EXPECT_DOUBLE_EQ(o._RevenueOffline, expected);
    EXPECT_EQ(o._RevenueUnit, expectedUnit);
  }
}

TEST_F(Offline, TheTimeTextShowsTheEffectiveTime) {
  auto& o = Make(3 * 3600);
  ASSERT_TRUE(o.EnableOfflineProfit(2, 0));
  const std::string shown(Helper::ConvertToTime(o.EffectiveSeconds()));
  // The dialog shows the 5400 seconds that are paid for, not the 10800 spent away.
  EXPECT_EQ(shown, std::string(Helper::ConvertToTime(5400.0)));
  EXPECT_EQ(shown, "01:30:00");
}

TEST_F(Offline, AClockMovedBackPaysNothingAndRestartsTheCount) {
  auto& o = Make(-7200);
  EXPECT_FALSE(o.EnableOfflineProfit(2, 0));
  // The saved time returns to the present, so the next absence is not measured from a future
  // moment.
  EXPECT_EQ(UtcTimeText::Parse(store->getString("PlayerTimeOnline")), wall->nowUnixMillis() / 1000);
}

TEST_F(Offline, EachChoicePaysOnce) {
  struct Case {
    const char* name;
    int diamonds;
    int choice;  // 0 take, 1 video, 2 diamonds
    double paid;
    int diamondsLeft;
  } cases[] = {
      {"plain take", 0, 0, 10800, 0},
      {"after the video", 0, 1, 7 * 10800, 0},
      {"five diamonds", 5, 2, 3 * 10800, 0},
      {"four diamonds then take", 4, 2, 10800, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartAfter(0);
    PlayerData::Diamonds = c.diamonds;
    // The payment of an earlier pass could be loaded again, so the coins start from 0.
    PlayerData::Coins = 0;
    auto& o = Make(3 * 3600);
    // Profit 2 over 5400 effective seconds makes the base of 10800; the video pays it 7 times and
    // five diamonds 3 times.
    ASSERT_TRUE(o.EnableOfflineProfit(2, 0));
    if (c.choice == 1) o.CompletedWatchAds();
    if (c.choice == 2) {
      EXPECT_EQ(o.BuyWithDiamonds(), c.diamonds >= 5);
    }
    // Still pending here are the plain take and the purchase refused for having four diamonds; the
    // other two cases have already been paid.
    if (o.IsPending()) {
      EXPECT_EQ(PlayerData::Coins, 0);  // refused: nothing taken, the dialog stays
      o.DisableOfflineManager();
    }
    // Every later press is too late.
    o.DisableOfflineManager();
    o.CompletedWatchAds();
    EXPECT_FALSE(o.BuyWithDiamonds());
    EXPECT_DOUBLE_EQ(PlayerData::Coins, c.paid);
    EXPECT_EQ(PlayerData::Diamonds, c.diamondsLeft);
    EXPECT_EQ(UtcTimeText::Parse(store->getString("PlayerTimeOnline")), wall->nowUnixMillis() / 1000);
  }
}
