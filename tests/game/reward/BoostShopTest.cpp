/*
 * Drives the boost shop through button presses and checks what the player sees and what the saved
 * balances become. Each test sets the PlayerData it needs, calls StartRecorded, then opens the
 * shop with btnBoosts; only the rate test reads the rows without opening it. Coin amounts are
 * compared as plain numbers, so the unit a row stores them in does not matter. The last test
 * switches language under an open boost shop and then under an open diamond shop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/locale/ILocale.h"
#include "engine/ui/Text.h"
#include "game/earning/EarningManager.h"
#include "game/shop/BoostManager.h"
#include "game/shop/BoostProperty.h"
#include "tests/game/reward/RewardFixture.h"

namespace {

// Each unit is a factor of 1000, so 0.5 at unit 1 becomes 500 and two stored forms of one amount
// compare equal.
double Amount(double value, int unit) { return value * std::pow(1000.0, unit); }

class BoostShopTest : public RewardFixture {
 protected:
  BoostManager& shop() { return *BoostManager::InstanceIn(engine()); }
  bool Shown() { return shop().transform_hub->activeSelf(); }
  double Coins() { return Amount(PlayerData::Coins, PlayerData::CoinUnit); }
  // Row is the position in boost_properties; at() throws for a position outside the list, a
  // negative one included.
  void PressBuy(int row) { Touch(shop().boost_properties.at(static_cast<size_t>(row))->button_buy->gameObject()); }
};

TEST_F(BoostShopTest, TheBoostButtonOpensTheShopFromPlayerLevelThree) {
  struct Case {
    int level;
    bool opens;
  } cases[] = {{1, false}, {2, false}, {3, true}, {7, true}};
  for (const Case& c : cases) {
    PlayerData::Level = c.level;
    StartRecorded();
    Touch("btnBoosts");
    EXPECT_EQ(Shown(), c.opens) << c.level;
    EXPECT_EQ(app().IsDialogEnable, c.opens) << c.level;
    // Grid touch is the inverse of the dialog state: a refused press must leave the board
    // playable.
    EXPECT_EQ(grid()._IsTouchReady, !c.opens) << c.level;
    EXPECT_EQ(Banner(), c.opens ? "" : "Reach level 3 to unlock") << c.level;
    if (c.opens) {
      Touch("btnBoostClose");
      EXPECT_FALSE(Shown());
      EXPECT_FALSE(app().IsDialogEnable);
      EXPECT_TRUE(grid()._IsTouchReady);
    }
  }
}

TEST_F(BoostShopTest, FourTimeJumpsInTableOrderWithTheirTextsAndPrices) {
  PlayerData::Level = 3;
  StartRecorded();
  Touch("btnBoosts");
  const auto& rows = shop().boost_properties;
  ASSERT_EQ(rows.size(), 4u);
  const char* texts[] = {"Get 1 day of earnings at once", "Get 7 days of earnings at once",
                         "Get 14 days of earnings at once", "Get 30 days of earnings at once"};
  const double seconds[] = {86400, 604800, 1209600, 2592000};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->description_jump_time->text, texts[i]);
    EXPECT_EQ(rows[i]->label_price_buy->text, std::to_string(GameTables::Get().BoostData.GetBoost(static_cast<int>(i)).price_diamonds));
    // A new player earns nothing yet: the rate counts as 1 coin a second.
    EXPECT_DOUBLE_EQ(Amount(rows[i]->profit, rows[i]->profit_unit), seconds[i]);
    // Only the leading words are pinned, so the number format of the coin text can change freely.
    EXPECT_EQ(rows[i]->description_value_coins->text.rfind("Get ", 0), 0u);
  }
  // An id outside the four jumps gives zero seconds.
  EXPECT_EQ(BoostProperty::Seconds(static_cast<BoostData::TimeJumpId>(9)), 0);
}

TEST_F(BoostShopTest, ARateBelowOneInTheFirstUnitCountsAsOne) {
  struct Case {
    double rate;
    int unit;
    double oneDay;
  } cases[] = {
      {0, 0, 86400}, {0.4, 0, 86400}, {0.99, 0, 86400}, {1.5, 0, 129600},
      {0.5, 1, 43200000},  // 500 coins a second: not below one
  };
  StartRecorded();
  BoostProperty& day = *shop().boost_properties.at(0);
  EarningManager& earning = *EarningManager::InstanceIn(engine());
  for (const Case& c : cases) {
    earning._RealProfitPerSec = c.rate;
    earning._RealProfitUnit = c.unit;
    // The rate is written straight into the manager, so the row has to recompute before its profit
    // is read: 1.5 a second over 86400 seconds gives 129600.
    day.RefreshCash();
    EXPECT_DOUBLE_EQ(Amount(day.profit, day.profit_unit), c.oneDay) << c.rate << " " << c.unit;
  }
}

TEST_F(BoostShopTest, BuyingAJumpPaysDiamondsForItsCoinsAndRefusesWhenShort) {
  PlayerData::Level = 3;
  StartRecorded();
  const int price = GameTables::Get().BoostData.GetBoost(0).price_diamonds;
  // Exactly one price, so the first purchase leaves 0 and the second press must be refused.
  PlayerData::Diamonds = price;
  Touch("btnBoosts");
  const double coins = Coins();
  const int refreshes = Posted(ActionEnums::ActionID::RefreshUIDiamonds);
  PressBuy(0);
  EXPECT_EQ(PlayerData::Diamonds, 0);
  EXPECT_GT(Posted(ActionEnums::ActionID::RefreshUIDiamonds), refreshes);
  stepFrames(120);  // the coins fly to the counter
  EXPECT_NEAR(Coins() - coins, 86400, 1);

  PressBuy(0);  // no diamonds left
  EXPECT_EQ(Banner(), "Not enough diamonds");
  stepFrames(120);
  EXPECT_EQ(PlayerData::Diamonds, 0);
  // Measured from before the first purchase: a second grant would make the difference 172800.
  EXPECT_NEAR(Coins() - coins, 86400, 1);
  EXPECT_TRUE(Shown());
}

TEST_F(BoostShopTest, PricesTheDiamondsDoNotCoverLookDisabledAndFollowTheBalance) {
  PlayerData::Level = 3;
  StartRecorded();
  const auto& rows = shop().boost_properties;
  ASSERT_EQ(rows.size(), 4u);
  const int cheapest = rows[0]->price_buy, dearest = rows[3]->price_buy;
  ASSERT_LT(cheapest, dearest);
  // One character per row in table order, x for greyed, so a failure shows the whole pattern.
  auto greyed = [&] {
    std::string g;
    for (BoostProperty* r : rows) g += r->button_buy->drawnDisabled ? 'x' : '-';
    return g;
  };
  Touch("btnBoosts");
  // The balance changes while the shop is open, as a purchase or a reward changes it.
  for (int diamonds : {0, cheapest - 1, cheapest, dearest - 1, dearest, dearest * 10}) {
    SCOPED_TRACE(diamonds);
    PlayerData::Diamonds = diamonds;
    // Setting the field directly tells nobody, so the event is posted by hand; the shop stays open
    // throughout the loop.
    ActionEventDispatcher::InstanceIn(engine())->PostEvent(ActionEnums::ActionID::RefreshUIDiamonds);
    std::string want;
    // A balance equal to the price is enough, hence the strict comparison.
    for (BoostProperty* r : rows) want += diamonds < r->price_buy ? 'x' : '-';
    EXPECT_EQ(greyed(), want);
  }
  // Greyed only in looks: a press still explains.
  PlayerData::Diamonds = cheapest - 1;
  // No event is posted for this balance; reopening has to bring the rows up to date.
  Touch("btnBoostClose");
  Touch("btnBoosts");
  EXPECT_EQ(greyed(), "xxxx");
  PressBuy(0);
  EXPECT_EQ(Banner(), "Not enough diamonds");
  EXPECT_EQ(PlayerData::Diamonds, cheapest - 1);
  // Paying for a jump greys what the rest no longer covers.
  PlayerData::Diamonds = cheapest;
  Touch("btnBoostClose");
  Touch("btnBoosts");
  EXPECT_EQ(greyed()[0], '-');
  PressBuy(0);
  // The purchase spent the balance down to 0, so the row just bought greys too, without reopening.
  EXPECT_EQ(greyed(), "xxxx");
}

}  // namespace

namespace {

TEST_F(BoostShopTest, TheOpenShopsFollowALanguageSwitch) {
  engine().setService<engine::ILocale>(locale);
  PlayerData::Level = 3;
  StartRecorded();
  Touch("btnBoosts");
  BoostProperty& day = *shop().boost_properties.at(0);
  // Taken before the switch, to show that translating the row leaves its profit alone.
  const double amount = Amount(day.profit, day.profit_unit);
  ASSERT_TRUE(locale->setLanguage("zh-CN"));
  EXPECT_EQ(day.description_jump_time->text, "立即获得 1 天的收益");
  EXPECT_EQ(day.description_value_coins->text.rfind("获得 ", 0), 0u);
  EXPECT_DOUBLE_EQ(Amount(day.profit, day.profit_unit), amount);

  Touch("btnBoostClose");
  Touch("btnAddDiamonds");
  ASSERT_TRUE(Find("diamondHud")->activeSelf());
  const auto* wait = engine::ViewFind::Child<engine::Text>(*Find("UIDiamondManager"), "freePackTime");
  ASSERT_NE(wait, nullptr);
  ASSERT_TRUE(locale->setLanguage("en"));
  EXPECT_EQ(wait->text, "Watch now");
  ASSERT_TRUE(locale->setLanguage("zh-CN"));
  EXPECT_EQ(wait->text, ApplicationLanguage::Text_label_watch_now);
  // Guards the previous check, which would also pass if both the label and the language field had
  // stayed English.
  EXPECT_NE(wait->text, "Watch now");
}

}  // namespace
