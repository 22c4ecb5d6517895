// The Coca exchange of the real game scene, driven by touches: what each offer
// asks and gives, the refusal that changes nothing, and the Coca counter.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/earning/EarningManager.h"
#include "game/number/NumberText.h"
#include "game/shop/ShopManager.h"
#include "game/shop/UIEquipmentView.h"
#include "tests/game/reward/RewardFixture.h"
#include "ui/UIExchangeManager.h"
#include "ui/UISettingsManager.h"

namespace {

using AB = EquipmentEnums::AbilityId;

// Turns an amount and its unit into a plain number, each unit being a factor of 1000: 1234.5 with
// unit 1 is 1,234,500.
double Total(double value, int unit) { return value * std::pow(1000.0, unit); }

class Exchange : public RewardFixture {
 protected:
  Exchange() { engine().setService<engine::ILocale>(locale); }
  // The notation is set on NumberText and not on this test's engine, so a test that switched it
  // could otherwise affect the next one.
  ~Exchange() override { NumberText::SetGameNotation(NumberNotation::Letters); }

  UIExchangeManager& dialog() { return *UIExchangeManager::InstanceIn(engine()); }
  // A missing object or one without a Text component gives "<missing>", so a comparison fails with
  // a readable message instead of a null access.
  std::string TextOf(const std::string& name) {
    engine::GameObject* g = Find(name);
    auto* t = g ? g->getComponent<engine::Text>() : nullptr;
    return t ? t->text : std::string("<missing>");
  }
  double Coins() { return Total(PlayerData::Coins, PlayerData::CoinUnit); }
  double Coca() { return Total(PlayerData::Coca, PlayerData::CocaUnit); }
  // Reads what was saved, not the live PlayerData: the amount is stored as a string and its unit
  // as an int, and an absent key counts as 0.
  double Stored(const char* value, const char* unit) {
    return Total(std::stod(store().getString(value, "0")), store().getInt(unit, 0));
  }
  double BaseProfit() {
    const EarningManager& e = *EarningManager::InstanceIn(engine());
    return Total(e._ProfitPerSec, e._ProfitUnit);
  }
};

// A price is the base profit per second times the offer's seconds, but at least the offer's floor;
// the Coca given is a fixed amount times the player's level.
TEST_F(Exchange, EachOfferAsksItsMinutesOfProfitAndGivesCocaByLevel) {
  struct Case {
    const char* what;
    std::vector<std::tuple<int, int, int>> cells;
    int level;
    int offer;
    double profit;  // base profit per second the cells make
    double price;
    double coca;
    const char* priceText;
    const char* cocaText;
  };
  // Offer 0 covers 600 s: a profit of 2 gives 1200, above the floor of 500. Offer 1 covers 3600 s,
  // so 2 gives 7200, and level 7 times 70 Coca gives 490. Offer 2 covers 14400 s with a floor of
  // 12000 and 320 Coca per level, so 1600 at level 5 and 6400 at level 20. In the last case
  // 7461547.1 times 14400 is about 107446 million.
  const Case cases[] = {
      {"no profit pays the floor", {}, 1, 0, 0, 500, 10, "$500", "+10"},
      {"ten minutes of two turrets", {{0, 0, 1}, {1, 0, 1}}, 1, 0, 2, 1200, 10, "$1200", "+10"},
      {"the level multiplies the Coca", {{0, 0, 1}, {1, 0, 1}}, 7, 1, 2, 7200, 490, "$7200", "+490"},
      {"the long offer's floor", {}, 5, 2, 0, 12000, 1600, "$12K", "+1600"},
      {"a big profit carries its unit", {{0, 0, 20}}, 20, 2, 7461.5471e3, 7461.5471e3 * 14400, 6400, "$107446M",
       "+6400"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store().deleteAll();  // each case a new player
    PlayerData::ResetForTests();
    PlayerData::Load();
    CompleteTutorial();
    // The cells list x, y, level, while SaveItemStatic takes the level first. They are saved
    // before the scene starts so that it loads with these turrets.
    for (auto [x, y, level] : c.cells) PlayerData::SaveItemStatic(level, x, y);
    PlayerData::Level = c.level;
    PlayerData::Coins = 1000;
    PlayerData::CoinUnit = 4;  // 1e15: every offer is affordable
    StartRecorded();
    // The expected prices rest on this profit, so a mismatch ends the test here instead of showing
    // up as a wrong price. With no turrets the tolerance is 0 and the profit must be exactly 0.
    ASSERT_NEAR(BaseProfit(), c.profit, c.profit * 1e-6);

    Touch("btnExchange");
    ASSERT_TRUE(dialog().IsShown());
    const std::string n = std::to_string(c.offer);
    EXPECT_EQ(TextOf("exchangePrice" + n), c.priceText);
    EXPECT_EQ(TextOf("exchangeGet" + n), c.cocaText);
    const double before = Coins();
    Touch("btnExchangeOffer" + n);
    // Idle cycles may pay a little during the frames of the press.
    EXPECT_NEAR(before - Coins(), c.price, c.profit * 5 + c.price * 1e-9);
    EXPECT_DOUBLE_EQ(Coca(), c.coca);
    EXPECT_DOUBLE_EQ(Stored("PlayerCoca", "PlayerCocaUnit"), c.coca);
    // The same allowance as for the live coins: up to five seconds of profit, so about 10 coins
    // either way when the profit is 2.
    EXPECT_NEAR(Stored("PlayerCoins", "PlayerCoinsUnit"), before - c.price, c.profit * 5 + c.price * 1e-9);
    // The counter and the balance show the total without the plus sign; the player started with no
    // Coca, so the total equals the gain.
    EXPECT_EQ(TextOf("cocaText"), std::string(c.cocaText).substr(1));
    EXPECT_EQ(TextOf("exchangeBalance"), std::string(c.cocaText).substr(1));
    EXPECT_GE(Posted(ActionEnums::ActionID::RefreshUICoca), 1);
    EXPECT_TRUE(dialog().IsShown());  // open for another exchange
  }
}

TEST_F(Exchange, CoinsShortOfThePriceAreRefusedAndNothingChanges) {
  PlayerData::Coins = 499;  // the floor of the first offer is 500
  PlayerData::Coca = 40;
  // Saved up front, so that the stored amounts checked after the refusal have a known value to
  // keep.
  PlayerData::SaveCoins();
  PlayerData::SaveCoca();
  StartRecorded();
  Touch("btnExchange");
  engine::Text* price = Find("exchangePrice0")->getComponent<engine::Text>();
  EXPECT_NE(price->color, engine::Color::white()) << "an offer the coins do not cover looks different";
  Touch("btnExchangeOffer0");
  EXPECT_EQ(Banner(), "Not enough cash");
  EXPECT_DOUBLE_EQ(Coins(), 499);
  EXPECT_DOUBLE_EQ(Coca(), 40);
  EXPECT_DOUBLE_EQ(Stored("PlayerCoins", "PlayerCoinsUnit"), 499);
  EXPECT_DOUBLE_EQ(Stored("PlayerCoca", "PlayerCocaUnit"), 40);
  EXPECT_EQ(Posted(ActionEnums::ActionID::RefreshUICoca), 0);
  EXPECT_EQ(TextOf("cocaText"), "40");

  PlayerData::Coins = 500;  // exactly the price: paid
  // Coins was written directly, without an event, so the open dialog gets a frame to recolour the
  // price.
  stepFrames(1);
  EXPECT_EQ(price->color, engine::Color::white());
  Touch("btnExchangeOffer0");
  EXPECT_DOUBLE_EQ(Coins(), 0);
  EXPECT_DOUBLE_EQ(Coca(), 50);

  Touch("btnCloseExchange");
  EXPECT_FALSE(dialog().IsShown());
  EXPECT_TRUE(grid()._IsTouchReady);
  // The 500 coins were never saved by this test and the store last held 499, so reading back 0
  // shows that the exchange saved the payment itself.
  PlayerData::Load();  // a restart: both currencies come back as saved
  StartScene();
  EXPECT_DOUBLE_EQ(Coins(), 0);
  EXPECT_DOUBLE_EQ(Coca(), 50);
  EXPECT_EQ(TextOf("cocaText"), "50");
}

TEST_F(Exchange, TheCounterFollowsCocaSpentInTheEquipmentShopAndTheNotation) {
  PlayerData::Level = 10;  // the Coca abilities are open
  PlayerData::Coca = 1250;
  StartRecorded();
  EXPECT_EQ(TextOf("cocaText"), "1250");
  Touch("btnEquipment");
  UIEquipmentView* food = nullptr;
  for (UIEquipmentView* v : ShopManager::InstanceIn(engine())->_EquipmentViews)
    if (v->equipment_id == AB::IncreaseEarnFood) food = v;
  ASSERT_NE(food, nullptr);
  food->InteractUpgrade();  // 100 Coca
  EXPECT_DOUBLE_EQ(Coca(), 1150);
  EXPECT_EQ(TextOf("cocaText"), "1150");

  app().SetDialog(nullptr);  // closes the shop
  app().UnSetDialog(nullptr);
  // 1234.5 with unit 1 is 1,234,500, shown as 1.23e6. No refresh is posted for the new amount
  // here, so the counter has to be rewritten by the time the notation switch is done.
  PlayerData::Coca = 1234.5;
  PlayerData::CocaUnit = 1;
  Touch("btnSettings");
  Touch("btnNotationScientific");
  EXPECT_EQ(TextOf("cocaText"), "1.23e6");
}

TEST_F(Exchange, TheOpenDialogFollowsALanguageSwitch) {
  StartRecorded();
  Touch("btnExchange");
  EXPECT_EQ(TextOf("exchangeTime0"), "10 min of profit");
  EXPECT_EQ(TextOf("exchangeTime1"), "1 h of profit");
  ASSERT_TRUE(UISettingsManager::InstanceIn(engine())->SetLanguage("zh-CN"));
  stepFrames(1);
  EXPECT_EQ(TextOf("exchangeTime0"), "10分钟收益");
  EXPECT_EQ(TextOf("exchangeTime1"), "1小时收益");
  EXPECT_EQ(TextOf("labelExchange"), "可乐兑换");
  // The button's label sits on a child object named "Text", which TextOf cannot pick out by the
  // button's name.
  engine::GameObject* button = Find("btnExchangeOffer0")->findChild("Text");
  EXPECT_EQ(button->getComponent<engine::Text>()->text, "兑换");
}

}  // namespace
