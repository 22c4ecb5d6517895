/*
 * Checks how the application manager takes payments, words its refusals, shows banners and keeps
 * track of the open dialog, and how reward videos are requested through the ad facade. The tests
 * write balances into PlayerData, call the manager or the facade, then read back PlayerData, the
 * save store, the banner, the log and the recorded events. Banners depend on time, so the message
 * tests step frames; a payment takes effect inside the call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ads/facade/AdManagerExtension.h"
#include "ads/facade/AdsManager.h"
#include "data/save/SaveText.h"
#include "game/core/IDialog.h"
#include "game/level/LevelPlayerManager.h"
#include "game/number/Helper.h"
#include "tests/game/reward/RewardFixture.h"

namespace {

using C = CurrencyEnums::CurrencyId;
using A = ActionEnums::ActionID;

class SpendRuleTest : public RewardFixture {};

struct SpendCase {
  const char* name;
  C currency;
  double price;
  int priceUnit;
  bool pays;
  // Balances after the call: diamonds, coins (value, unit), coca (value, unit).
  int diamonds;
  double coins;
  int coinUnit;
  double coca;
  int cocaUnit;
};

TEST_F(SpendRuleTest, EachCurrencyPaysOnlyWhatItsBalanceCoversComparedAsAmounts) {
  // An amount is a value times 1000 to the power of its unit: 0.5 at unit 2 is 500,000, exactly
  // the 500 at unit 1 held, so it is paid and leaves 0. One diamond at unit 1 asks for 1000, and
  // the 50 held do not cover it. Ads pass even at 1 with unit 9, and Lock is refused even at price
  // 0.
  const std::vector<SpendCase> cases = {
      {"diamonds enough", C::Diamonds, 30, 0, true, 20, 500, 1, 5000, 0},
      {"diamonds all", C::Diamonds, 50, 0, true, 0, 500, 1, 5000, 0},
      {"diamonds short", C::Diamonds, 51, 0, false, 50, 500, 1, 5000, 0},
      {"diamonds in the upper unit", C::Diamonds, 1, 1, false, 50, 500, 1, 5000, 0},
      {"cash in another unit", C::Cash, 200000, 0, true, 50, 300000, 0, 5000, 0},
      {"cash exactly", C::Cash, 0.5, 2, true, 50, 0, 0, 5000, 0},
      {"cash short by a coin", C::Cash, 500001, 0, false, 50, 500, 1, 5000, 0},
      {"coca enough", C::Coca, 4, 1, true, 50, 500, 1, 1000, 0},
      {"coca short", C::Coca, 5001, 0, false, 50, 500, 1, 5000, 0},
      {"ads costs nothing", C::Ads, 1, 9, true, 50, 500, 1, 5000, 0},
      {"lock never pays", C::Lock, 0, 0, false, 50, 500, 1, 5000, 0},
  };
  StartRecorded();
  for (const SpendCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All balances are restored for each row, since a paid row can change one of them; the rows do
    // not depend on their order.
    PlayerData::Diamonds = 50;
    PlayerData::Coins = 500;  // 500,000 coins, upper form
    PlayerData::CoinUnit = 1;
    PlayerData::Coca = 5000;
    PlayerData::CocaUnit = 0;
    EXPECT_EQ(app().IsMinusCurrency(c.price, c.priceUnit, c.currency), c.pays);
    EXPECT_EQ(PlayerData::Diamonds, c.diamonds);
    // Compared as amounts, so 300,000 at unit 0 and 300 at unit 1 both satisfy the row.
    EXPECT_EQ(Helper::CompareAmounts(PlayerData::Coins, PlayerData::CoinUnit, c.coins, c.coinUnit), 0)
        << PlayerData::Coins << "@" << PlayerData::CoinUnit;
    EXPECT_EQ(Helper::CompareAmounts(PlayerData::Coca, PlayerData::CocaUnit, c.coca, c.cocaUnit), 0);
  }
}

TEST_F(SpendRuleTest, APaymentIsSavedAndACocaPaymentRefreshesTheCocaCounter) {
  StartRecorded();
  PlayerData::Diamonds = 10;
  PlayerData::Coins = 900;
  PlayerData::Coca = 900;
  ASSERT_TRUE(app().IsMinusCurrency(4, 0, C::Diamonds));
  ASSERT_TRUE(app().IsMinusCurrency(100, 0, C::Cash));
  // Read before the coca payment, so the one post found at the end comes from coca and not from
  // diamonds or cash.
  EXPECT_EQ(Posted(A::RefreshUICoca), 0);
  ASSERT_TRUE(app().IsMinusCurrency(300, 0, C::Coca));
  // The fallback of -1 makes a missing or unreadable saved value fail here. Expected are 10 - 4,
  // 900 - 100 and 900 - 300.
  EXPECT_EQ(store().getInt("PlayerDiamonds", -1), 6);
  EXPECT_EQ(SaveText::ParseDouble(store().getString("PlayerCoins", "")).value_or(-1), 800);
  EXPECT_EQ(SaveText::ParseDouble(store().getString("PlayerCoca", "")).value_or(-1), 600);
  EXPECT_EQ(Posted(A::RefreshUICoca), 1);
  EXPECT_EQ(Posted(A::RefreshUIDiamonds), 1);
}

TEST_F(SpendRuleTest, AValueOutsideTheCurrenciesIsRefusedAndLoggedNotACrash) {
  StartRecorded();
  PlayerData::Diamonds = 10;
  PlayerData::Coins = 10;
  EXPECT_FALSE(app().IsMinusCurrency(1, 0, static_cast<C>(7)));
  EXPECT_FALSE(app().IsMinusCurrency(1, 0, static_cast<C>(-1)));
  EXPECT_EQ(PlayerData::Diamonds, 10);
  EXPECT_EQ(PlayerData::Coins, 10);
  EXPECT_TRUE(log().contains("IsMinusCurrency@@@unknown currency 7"));
  app().AlertNotEnoughCurrency(static_cast<C>(7));
  EXPECT_EQ(Banner(), "");
}

TEST_F(SpendRuleTest, EachCurrencyHasItsNotEnoughText) {
  const std::vector<std::pair<C, std::string>> cases = {
      {C::Diamonds, "Not enough diamonds"}, {C::Coca, "Not enough coca"}, {C::Cash, "Not enough cash"},
      {C::Lock, "Locked"},                  {C::Ads, ""},
  };
  StartRecorded();
  for (const auto& [currency, text] : cases) {
    SCOPED_TRACE(static_cast<int>(currency));
    // 200 frames are over 3 seconds at 60 a second, longer than a banner stays.
    stepFrames(200);  // the banner from the case before is gone
    ASSERT_EQ(Banner(), "");
    app().AlertNotEnoughCurrency(currency);
    EXPECT_EQ(Banner(), text);
  }
  stepFrames(200);
  app().AlertLevelRequire(3);
  EXPECT_EQ(Banner(), "Reach level 3 to unlock");
}

// Stands in for a real panel and counts the close calls, so a test can tell which dialog was shut.
class CountingDialog : public IDialog {
 public:
  void DisableHud() override { ++closed; }
  void EnableHud() override {}
  int closed = 0;
};

TEST_F(SpendRuleTest, OpeningADialogClosesTheOpenOneAndClosingForgetsOnlyItself) {
  StartRecorded();
  CountingDialog a, b;
  app().SetDialog(&a);
  EXPECT_TRUE(app().IsDialogEnable);
  app().SetDialog(&b);
  EXPECT_EQ(a.closed, 1);
  EXPECT_EQ(b.closed, 0);
  EXPECT_EQ(app()._IDialog, &b);
  app().UnSetDialog(&a);  // not the recorded one: the record stays, the flag clears
  EXPECT_EQ(app()._IDialog, &b);
  EXPECT_FALSE(app().IsDialogEnable);
  // Also drops the manager's pointer to b, which must not outlive the local dialogs.
  app().UnSetDialog(&b);
  EXPECT_EQ(app()._IDialog, nullptr);
}

TEST_F(SpendRuleTest, TwoMessagesHalfASecondApartShowOneBannerWithTheSecondForOneToTwoSeconds) {
  StartRecorded();
  app().ShowMessage("first");
  stepFrames(30);  // 0.5 s
  app().AlertNoAdsAvailable();
  EXPECT_EQ(Banner(), "No video available right now. Try again later.");
  double shown = 0;
  // Steps of 0.01 s measure the banner's time finely enough for the 1 to 2 second bounds, counted
  // from the second message; the 5 second cap ends the loop if the banner stays.
  while (!Banner().empty() && shown < 5) {
    stepFrames(1, 0.01);
    shown += 0.01;
  }
  EXPECT_GE(shown, 1.0);
  EXPECT_LE(shown, 2.0);
  EXPECT_FALSE(MessageManager::InstanceIn(engine())->_IsEnableMessage);
}

TEST_F(SpendRuleTest, TheFacadeCompletesInsideTheRequestOnceAndFailsWithoutAnAdsManager) {
  StartRecorded();
  AdsManager* ads = AdsManager::InstanceIn(engine());
  ASSERT_NE(ads, nullptr);
  const engine::Behaviour& mono = app();
  EXPECT_TRUE(AdManagerExtension::IsRewardVideoAvailable(mono));
  int done = 0, failed = 0;
  AdManagerExtension::ExecuteRewardAds(mono, [&] { ++done; }, [&] { ++failed; });
  // No frame has been stepped, so the completion ran inside the request.
  EXPECT_EQ(done, 1);
  ads->DoCompletedRewardVideo();  // cleared when it ran
  EXPECT_EQ(done, 1);
  // A new request replaces the pending failure action.
  ads->RegisterEvent(nullptr, [&] { failed += 10; });
  // The two actions add 10 and 1, so a total of exactly 1 shows that the first was dropped and the
  // second ran once although failure is reported twice.
  ads->RegisterEvent(nullptr, [&] { ++failed; });
  ads->DoFailedRewardVideo();
  ads->DoFailedRewardVideo();
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(log().contains("kivo_ad"));

  ads->IsRewardVideoAvailable = false;
  EXPECT_FALSE(AdManagerExtension::IsRewardVideoAvailable(mono));
  engine().destroy(&ads->gameObject());
  // The manager is looked up after one more frame, which lets the destruction take effect.
  stepFrames(1);
  ASSERT_EQ(AdsManager::InstanceIn(engine()), nullptr);
}

// The level-up panel's double reward asks the facade for its video like every other feature, so the
// request is logged with who asked; without a video it shows the no-ads message and stays open.
TEST_F(SpendRuleTest, TheLevelUpPanelsVideoGoesThroughTheFacade) {
  StartRecorded();
  AdsManager& ads = *AdsManager::InstanceIn(engine());
  LevelPlayerManager& panel = *LevelPlayerManager::InstanceIn(engine());
  PlayerData::Level = 2;
  panel.Init(2);
  stepFrames(4 * 60);  // the panel's animation is over
  ASSERT_TRUE(panel.IsShown());
  const std::string request = "kivo_ad ExecuteRewardAds@@@" + panel.gameObject().name();

  ads.IsRewardVideoAvailable = false;
  Touch("btnDoubleReward");
  EXPECT_EQ(Banner(), ApplicationLanguage::Text_description_no_more_ads);
  // Without a video the panel stops before the request, so nothing is logged yet; the same log is
  // searched again after the second press.
  EXPECT_FALSE(log().contains("kivo_ad ExecuteRewardAds"));
  EXPECT_TRUE(panel.IsShown());

  ads.IsRewardVideoAvailable = true;
  const int before = PlayerData::Diamonds;
  const int reward = panel.RewardLevelUpProperty.diamond_reward;
  Touch("btnDoubleReward");
  EXPECT_TRUE(log().contains(request)) << request;
  stepFrames(120);  // the diamonds fly to the counter
  EXPECT_FALSE(panel.IsShown());
  EXPECT_EQ(PlayerData::Diamonds, before + 2 * reward);
}

}  // namespace
