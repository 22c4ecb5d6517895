/*
 * Drives the item shop, the ability shop and the quick-buy button in the running scene and
 * compares the results with the data tables, the saved counters and the recorded events. A test
 * sets PlayerData, starts the scene through StartRecorded, opens a shop by touch and then loads a
 * level or presses a button. PlayerData is static state shared with the scene, so a value written
 * between presses is what the next purchase is charged against.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/number/Helper.h"
#include "game/shop/ShopManager.h"
#include "game/shop/ShopPrice.h"
#include "game/shop/UIEquipmentView.h"
#include "game/shop/UIItemView.h"
#include "tests/game/reward/RewardFixture.h"

namespace {

using C = CurrencyEnums::CurrencyId;
using AB = EquipmentEnums::AbilityId;
using M = MissionEnums::MissionId;

class ShopTest : public RewardFixture {
 protected:
  ShopManager& shop() { return *ShopManager::InstanceIn(engine()); }
  UIItemView& item() { return *shop()._ItemView; }
  UIEquipmentView* Ability(AB id) {
    for (UIEquipmentView* v : shop()._EquipmentViews)
      if (v->equipment_id == id) return v;
    return nullptr;
  }
  // Dereferences the table's row at once, so the level must be one the table holds.
  const ItemNodeData& Data(int level) { return *GameTables::Get().ItemNodeGroupData.GetDataItemWithLevel(level); }
  // Fills every open cell with a level-1 item.
  void FillGrid() {
    // The free check comes before asking for a free cell, and the loop ends because the item
    // placed in each pass takes that cell.
    while (grid().IsFreeIndexGrid()) {
      auto [x, y] = grid().GetFreeIndexGrid();
      grid().SetBaseItemGrid(Data(1), x, y);
    }
    Settle();
  }
  // Occupied cells are the active cells minus the free ones. Both counts are cast before the
  // subtraction, so the result is a signed int.
  int Boxes() { return static_cast<int>(grid().Layout().MaxNodeActive) - static_cast<int>(grid().FreeCount()); }
};

TEST_F(ShopTest, PricesStartAtTheBaseLessTheDiscountAndGrowLikeARecomputation) {
  PlayerData::LastLevelUnlocked = 8;
  PlayerData::Level = 10;
  StartRecorded();
  Touch("btnShop");
  ASSERT_TRUE(shop().IsEnabledItemShop);
  item().LoadLevel(3);
  EXPECT_FALSE(item().is_use_diamond);
  EXPECT_DOUBLE_EQ(item().price, Data(3).Prices);  // no discount bought: the base
  EXPECT_FALSE(Find("buyDiscount")->activeSelf());

  // Five levels at 2 % take off 10 %, so the factor is 0.9; the single upgrade level below gives
  // 0.98.
  PlayerData::SaveEquipmentUpgrade(AB::DiscountBuy, 5);  // 2 % a level
  PlayerData::SaveEquipmentUpgrade(AB::DiscountUpgradeItems, 1);
  item().LoadLevel(3);
  EXPECT_NEAR(item().price, Data(3).Prices * 0.9, 1e-9);
  EXPECT_NEAR(item().price_upgrade, Data(3).PricesUpgrade * 0.98, 1e-9);
  EXPECT_TRUE(Find("buyDiscount")->activeSelf());
  EXPECT_EQ(engine::ViewFind::Child<engine::Text>(*Find("buyDiscount"), "buyDiscountText")->text, "-10.00%");

  // 900 at unit 3 stands for 900 * 1000^3 coins, so the cash lasts while the price growth is
  // followed.
  PlayerData::Coins = 900;
  PlayerData::CoinUnit = 3;
  ActionEventDispatcher::InstanceIn(engine())->PostEvent(ActionEnums::ActionID::RefreshUICoins);
  // Stops after 12 purchases or when the board is full, since a purchase puts an item on it; the
  // check after the loop makes sure at least three took place.
  for (int i = 0; i < 12 && grid().IsFreeIndexGrid(); ++i) {
    Touch("btnBuy");
    const int bought = item().number_buy_times;
    ASSERT_EQ(bought, i + 1);
    ASSERT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(3), bought);
    double v;
    int u;
    // The expected price is computed afresh from the base, the 10 % discount and the purchase
    // count, so an error that builds up over repeated growth in the view would show.
    ShopPrice::Grown(Data(3).Prices, Data(3).PricesUnit, 0.1, Data(3).PricesCoefficient, bought, v, u);
    ASSERT_EQ(item().price_unit, u) << bought;
    // The ratio makes the tolerance relative, since the price grows with the purchases. It is
    // meaningful because the units were found equal just before.
    ASSERT_NEAR(item().price / v, 1.0, 1e-9) << bought;
  }
  EXPECT_GE(item().number_buy_times, 3);
}

TEST_F(ShopTest, PagingStaysWithinOneToThirtyAndLockedLevelsShowQuestionMarks) {
  PlayerData::LastLevelUnlocked = 6;
  StartRecorded();
  Touch("btnShop");
  item().LoadLevel(1);
  Touch("btnPrev");
  EXPECT_EQ(item().level, 1);
  struct Case {
    int level;
    bool unlocked, diamonds;
  };
  // With 6 as the last unlocked level, 2 and 4 cost cash, 5 and 6 diamonds. Level 7 is both locked
  // and diamond-priced, and the lock wins: the price reads as question marks.
  const std::vector<Case> cases = {{2, true, false}, {4, true, false}, {5, true, true}, {6, true, true}, {7, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Starts one level lower so the level under test is reached by the Next button and not by
    // loading it directly.
    item().LoadLevel(c.level - 1);
    Touch("btnNext");
    ASSERT_EQ(item().level, c.level);
    EXPECT_EQ(item().is_unlock, c.unlocked);
    EXPECT_EQ(item().is_use_diamond, c.diamonds);
    auto* price = engine::ViewFind::Child<engine::Text>(*Find("btnBuy"), "buyPrice");
    if (!c.unlocked) {
      EXPECT_EQ(price->text, "????");
      EXPECT_FALSE(ButtonNamed("btnBuy")->interactable);
      EXPECT_FALSE(ButtonNamed("btnUpgrade")->interactable);
    } else if (c.diamonds) {
      EXPECT_EQ(price->text, std::to_string(GameTables::Get().ItemDiamondPrices.GetPrice(c.level)));
    }
  }
  item().LoadLevel(30);
  Touch("btnNext");
  EXPECT_EQ(item().level, 30);
}

TEST_F(ShopTest, ThePagingButtonsLookDisabledAtTheFirstAndTheLastLevel) {
  StartRecorded();
  Touch("btnShop");
  engine::Button* prev = ButtonNamed("btnPrev");
  engine::Button* next = ButtonNamed("btnNext");
  struct Case {
    int level;
    bool prev, next;
  };
  for (const Case& c : {Case{1, false, true}, Case{2, true, true}, Case{29, true, true}, Case{30, true, false}}) {
    SCOPED_TRACE(c.level);
    item().LoadLevel(c.level);
    EXPECT_EQ(prev->isInteractable(), c.prev);
    EXPECT_EQ(next->isInteractable(), c.next);
  }
  Touch("btnPrev");  // from 30 back to 29 by a press: both ends answer again
  EXPECT_EQ(item().level, 29);
  EXPECT_TRUE(next->isInteractable());
}

TEST_F(ShopTest, ADiamondPricedBuyPaysDiamondsDropsABoxAndCountsTheMission) {
  PlayerData::LastLevelUnlocked = 6;
  PlayerData::Diamonds = 100;
  StartRecorded();
  Touch("btnShop");
  item().LoadLevel(6);
  const int before = Boxes();
  Touch("btnBuy");
  EXPECT_EQ(PlayerData::Diamonds, 100 - GameTables::Get().ItemDiamondPrices.GetPrice(6));
  EXPECT_EQ(Boxes(), before + 1);
  EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(6), 1);
  EXPECT_EQ(Posted(M::BuyItem), 1);
  EXPECT_EQ(Posted(ActionEnums::ActionID::RefreshUIDiamonds), 1);
  EXPECT_EQ(item().last_level_buying, 0);  // not bought with cash
}

TEST_F(ShopTest, AFullGridRefusesBothBuysAndSpendsNothing) {
  PlayerData::LastLevelUnlocked = 6;
  PlayerData::Coins = 5;
  PlayerData::CoinUnit = 2;
  PlayerData::Diamonds = 100;
  // Above player level two a quick buy counts the TapOnBox mission, so the zero count at the end
  // shows that the purchase was refused.
  PlayerData::Level = 3;
  StartRecorded();
  FillGrid();
  ASSERT_FALSE(grid().IsFreeIndexGrid());
  Touch("btnQuickBuy");
  EXPECT_EQ(Banner(), "No free space on the board");
  Touch("btnShop");
  // Level 1 costs cash and level 6 diamonds, so both payment paths meet the full board.
  for (int level : {1, 6}) {
    item().LoadLevel(level);
    item().InteractBuyItems();
    EXPECT_EQ(Banner(), "No free space on the board");
  }
  EXPECT_EQ(PlayerData::Coins, 5);
  EXPECT_EQ(PlayerData::Diamonds, 100);
  EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(1), 0);
  EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(6), 0);
  EXPECT_EQ(Posted(M::BuyItem) + Posted(M::TapOnBox), 0);
}

TEST_F(ShopTest, QuickBuyCountsTheTapOnBoxMissionOnlyAbovePlayerLevelTwo) {
  // The scene starts anew in both rounds, but the saved purchase count carries over, and the
  // expectations rely on level 2 running first.
  for (int level : {2, 3}) {
    SCOPED_TRACE(level);
    PlayerData::Level = level;
    PlayerData::Coins = 1000;
    StartRecorded();
    Touch("btnQuickBuy");
    EXPECT_EQ(Posted(M::TapOnBox), level > 2 ? 1 : 0);
    EXPECT_EQ(Posted(M::BuyItem), 0);
    // The count is 1 after the first round (2 - 1) and 2 after the second (3 - 1).
    EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(1), level - 1);
    // The second round pays the price grown by the first round's purchase.
    EXPECT_NEAR(PlayerData::Coins, 1000 - (level == 3 ? 5 * Data(1).PricesCoefficient : 5), 1e-4);
    // Clears the first round's counts so the next round is judged by its own events.
    actionsPosted.clear();
    missionsPosted.clear();
  }
}

TEST_F(ShopTest, ClosingTheItemShopSwitchesQuickBuyToTheLastLevelBoughtWithCash) {
  PlayerData::LastLevelUnlocked = 8;
  PlayerData::Coins = 900;
  PlayerData::CoinUnit = 3;
  StartRecorded();
  Touch("btnShop");
  EXPECT_FALSE(grid()._IsTouchReady);
  item().LoadLevel(4);
  Touch("btnBuy");
  EXPECT_EQ(item().last_level_buying, 4);
  Touch("btnShopClose");
  EXPECT_TRUE(grid()._IsTouchReady);
  EXPECT_FALSE(app().IsDialogEnable);
  EXPECT_EQ(screen().level_buying, 4);
  EXPECT_EQ(screen().number_buy_times, 1);
  EXPECT_NEAR(screen().price, Data(4).Prices * Data(4).PricesCoefficient, 1e-4);
}

TEST_F(ShopTest, UpgradingAnItemSavesItsCountGrowsEarningAndTellsTheGrid) {
  PlayerData::LastLevelUnlocked = 8;
  PlayerData::Coins = 0;
  StartRecorded();
  Touch("btnShop");
  item().LoadLevel(2);
  Touch("btnUpgrade");
  EXPECT_EQ(Banner(), "Not enough cash");
  EXPECT_EQ(PlayerData::GetNumberUpgradeItemProfitCoefficient(2), 0);
  PlayerData::Coins = 1000;
  Touch("btnUpgrade");
  EXPECT_EQ(PlayerData::GetNumberUpgradeItemProfitCoefficient(2), 1);
  EXPECT_NEAR(PlayerData::Coins, 1000 - Data(2).PricesUpgrade, 1e-6);
  EXPECT_NEAR(item().price_earning, Data(2).ProfitPerSec * Data(2).ProfitPerUpgradeCoefficient, 1e-6);
  // Both presses fall in the recording, so a count of one also shows that the refused press posted
  // nothing.
  EXPECT_EQ(Posted(ActionEnums::ActionID::RefreshUpgradeItems), 1);
  EXPECT_EQ(Posted(M::UpgradeItem), 1);
}

TEST_F(ShopTest, AbilitiesFollowTheirMaximumTheirLevelGateAndPostTheirEvents) {
  PlayerData::Level = 5;
  PlayerData::Coins = 900;
  PlayerData::CoinUnit = 3;
  PlayerData::Diamonds = 10000;
  StartRecorded();
  Touch("btnEquipment");
  ASSERT_TRUE(shop().IsEnableEquipmentShop);
  EXPECT_EQ(shop()._EquipmentViews.size(), GameTables::Get().EquipmentData._EquipmentData.size());

  UIEquipmentView* earn = Ability(AB::IncreaseEarnCoins);  // no maximum
  ASSERT_NE(earn, nullptr);
  for (int i = 0; i < 25; ++i) earn->InteractUpgrade();
  EXPECT_EQ(PlayerData::GetEquipmentUpgrade(AB::IncreaseEarnCoins), 25);
  EXPECT_EQ(Posted(ActionEnums::ActionID::UpdateEarningCoins), 25);

  UIEquipmentView* discount = Ability(AB::DiscountBuy);  // maximum 20, diamonds
  ASSERT_NE(discount, nullptr);
  // Ten presses go past the maximum of 20; they must neither raise the level nor post the event.
  for (int i = 0; i < 30; ++i) discount->InteractUpgrade();
  EXPECT_EQ(PlayerData::GetEquipmentUpgrade(AB::DiscountBuy), discount->upgrade_max_level);
  EXPECT_EQ(Posted(ActionEnums::ActionID::UpdateDiscountBuy), discount->upgrade_max_level);
  EXPECT_EQ(engine::ViewFind::Child<engine::Text>(discount->gameObject(), "abilityPrice")->text, "MAX");
  EXPECT_FALSE(engine::ViewFind::Child<engine::Button>(discount->gameObject(), "btnAbilityUpgrade")->interactable);
  // The discount reaches the quick-buy price.
  EXPECT_NEAR(screen().price, Data(1).Prices * (1 - 0.02 * discount->upgrade_max_level), 1e-9);

  UIEquipmentView* food = Ability(AB::IncreaseEarnFood);  // needs level 8
  ASSERT_NE(food, nullptr);
  EXPECT_FALSE(engine::ViewFind::Child<engine::Button>(food->gameObject(), "btnAbilityUpgrade")->interactable);
  const std::string cocaPrice = engine::ViewFind::Child<engine::Text>(food->gameObject(), "abilityPrice")->text;
  EXPECT_FALSE(cocaPrice.empty());
  EXPECT_EQ(cocaPrice.find('$'), std::string::npos) << "a cola price is not dollars: " << cocaPrice;
  PlayerData::Coca = 1000;
  // Calling the method goes round the disabled button, so this shows that the level gate holds in
  // the upgrade itself: player level 5 is below the 8 needed, and the coca stays unspent.
  food->InteractUpgrade();
  EXPECT_EQ(PlayerData::GetEquipmentUpgrade(AB::IncreaseEarnFood), 0);
  EXPECT_EQ(PlayerData::Coca, 1000);
}

}  // namespace
