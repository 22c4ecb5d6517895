#include <gtest/gtest.h>

#include <string>

#include "ads/facade/AdsManager.h"
#include "data/save/UtcTimeText.h"
#include "engine/ui/Text.h"
#include "game/shop/DiamondItemView.h"
#include "game/shop/DiamondManager.h"
#include "game/shop/UIDiamondManager.h"
#include "tests/game/reward/RewardFixture.h"

namespace {

constexpr int64_t kNoon = SystemFixture::kStartMillis + 12 * 3600 * 1000LL;  // 01/01/2026 12:00:00

class DiamondShopTest : public RewardFixture {
 protected:
  DiamondManager& shop() { return *DiamondManager::InstanceIn(engine()); }
  DiamondItemView& pack() { return *shop()._UiDiamondManager->_ItemViewFree; }
  std::string WaitText() { return shop()._UiDiamondManager->_TextNextTimeViewFree->text; }
  bool Shown() { return shop()._UiDiamondManager->_TransformHud->activeSelf(); }
};

TEST(DiamondWaitTest, TheWaitComesFromTheSavedTimeInWholeSeconds) {
  struct Case {
    const char* saved;
    int64_t now;
    int wait;
  } cases[] = {
      {"01/01/2026 12:00:00", kNoon, 120},
      {"01/01/2026 12:00:00", kNoon + 119999, 1},  // 12:01:59.999: still a second to go
      {"01/01/2026 12:00:00", kNoon + 120000, 0},
      {"01/01/2026 12:00:00", kNoon + 3600000, 0},
      {"01/01/2000", kNoon, 0},  // the default: never watched
      {"not a time", kNoon, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(DiamondManager::WaitSeconds(c.saved, c.now), c.wait) << c.saved << " " << c.now;
}

TEST(DiamondWaitTest, ASavedTimeAheadOfTheClockNeverWaitsLongerThanTheWholeWait) {
  struct Case {
    const char* saved;
    int64_t now;
  } cases[] = {
      {"01/01/2026 12:00:01", kNoon},            // a second ahead
      {"01/01/2026 12:00:00", kNoon - 1},        // a millisecond behind the saved second
      {"01/01/2026 12:05:00", kNoon},            // the clock went back five minutes
      {"01/02/2026 12:00:00", kNoon},            // a day
      {"01/01/2027 12:00:00", kNoon},            // a year
      {"12/31/9999 23:59:59", kNoon},            // as far as the text goes
      {"01/01/2026 12:00:00", -1000LL * 86400},  // a clock before 1970
  };
  for (const Case& c : cases)
    EXPECT_EQ(DiamondManager::WaitSeconds(c.saved, c.now), DiamondManager::kWaitSeconds) << c.saved << " " << c.now;
}

TEST_F(DiamondShopTest, AFreeVideoAtNoonLocksThePackUntilTwoMinutesLater) {
  StartRecorded();
  wall().set(kNoon);
  const int before = PlayerData::Diamonds;
  Touch("btnAddDiamonds");
  ASSERT_TRUE(Shown());
  EXPECT_TRUE(app().IsDialogEnable);
  EXPECT_FALSE(grid()._IsTouchReady);
  EXPECT_FALSE(pack().IsLocked);
  EXPECT_EQ(WaitText(), "Watch now");

  Touch("btnFreeDiamonds");
  EXPECT_EQ(PlayerData::_LastTimeWatchAdsForFreeDiamonds, "01/01/2026 12:00:00");
  EXPECT_TRUE(pack().IsLocked);
  EXPECT_EQ(WaitText(), "02:00");
  stepFrames(20, 0.1);  // the diamonds fly to the counter
  EXPECT_EQ(PlayerData::Diamonds, before + pack()._IapData.Value);
  EXPECT_GT(Posted(ActionEnums::ActionID::RefreshUIDiamonds), 0);

  Touch("btnFreeDiamonds");  // locked: nothing
  stepFrames(20, 0.1);
  EXPECT_EQ(PlayerData::Diamonds, before + pack()._IapData.Value);

  // Frames of 0.1 s keep the wall clock and the real time of the countdown in step.
  while (wall().nowUnixMillis() < kNoon + 120000) {
    ASSERT_TRUE(pack().IsLocked) << wall().nowUnixMillis() - kNoon;
    ASSERT_NE(WaitText(), "Watch now");
    stepFrames(1, 0.1);
  }
  stepFrames(12, 0.1);  // the tick at 12:02:01 at the latest
  EXPECT_FALSE(pack().IsLocked);
  EXPECT_EQ(WaitText(), "Watch now");

  Touch("btnDiamondClose");
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(app().IsDialogEnable);
  EXPECT_TRUE(grid()._IsTouchReady);
}

TEST_F(DiamondShopTest, ASavedTimeAheadOfTheClockRestartsTheWaitAndResumingRederivesIt) {
  PlayerData::_LastTimeWatchAdsForFreeDiamonds = "01/01/2026 12:05:00";
  StartRecorded();
  wall().set(kNoon);
  Touch("btnAddDiamonds");
  EXPECT_EQ(shop()._TimeForWaiting, 120);
  EXPECT_TRUE(pack().IsLocked);
  EXPECT_EQ(WaitText(), "02:00");
  EXPECT_EQ(PlayerData::_LastTimeWatchAdsForFreeDiamonds, "01/01/2026 12:00:00") << "the wait counts from now";

  // The device sleeps 100 s without frames; coming back counts them.
  wall().advanceSeconds(100);
  engine().setApplicationPaused(true);
  engine().setApplicationPaused(false);
  stepFrames(1);
  EXPECT_EQ(shop()._TimeForWaiting, 20);
  EXPECT_EQ(WaitText(), "00:20");

  // The pack opens when the restarted wait ends, long before the clock reaches the old saved time.
  while (wall().nowUnixMillis() < kNoon + 120000) stepFrames(1, 0.1);
  stepFrames(12, 0.1);
  EXPECT_FALSE(pack().IsLocked);
  EXPECT_EQ(WaitText(), "Watch now");
}

TEST_F(DiamondShopTest, TheItemShopOpensTheDiamondShopAndWithoutAVideoNothingHappens) {
  AdsManager::DefaultRewardVideoAvailable = false;
  StartRecorded();
  Touch("btnShop");
  Touch("btnDiamondShop");
  ASSERT_TRUE(Shown());
  EXPECT_FALSE(Find("itemShop")->activeSelf());  // opening one dialog closed the other
  const std::string saved = PlayerData::_LastTimeWatchAdsForFreeDiamonds;
  const int before = PlayerData::Diamonds;
  Touch("btnFreeDiamonds");
  stepFrames(60);
  EXPECT_EQ(PlayerData::Diamonds, before);
  EXPECT_EQ(Banner(), "");  // the free pack shows no message
  EXPECT_EQ(PlayerData::_LastTimeWatchAdsForFreeDiamonds, saved);
  EXPECT_FALSE(pack().IsLocked);
}

}  // namespace
