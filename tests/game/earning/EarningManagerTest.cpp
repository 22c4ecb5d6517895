#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/save/Contains.h"
#include "game/number/Helper.h"
#include "tests/game/earning/EarningFixture.h"

namespace {

void ExpectAmount(double value, int unit, double wantValue, int wantUnit, const std::string& what = {}) {
  EXPECT_EQ(unit, wantUnit) << what;
  EXPECT_NEAR(value, wantValue, std::abs(wantValue) * 1e-9) << what;
}

TEST_F(EarningTest, RegistrationsSumTheItemsProfits) {
  struct Step {
    bool add;
    ItemNodeData item;
    double value;
    int unit;
  };
  const Step steps[] = {
      {true, Item(1, 500, 0), 500, 0},
      {true, Item(2, 2, 1), 2.5, 1},            // 500 + 2,000 in the larger unit
      {true, Item(3, 999.5, 1), 1002, 1},
      {false, Item(2, 2, 1), 1000000, 0},       // back to 500 + 999,500, in the lower form
      {false, Item(7, 1, 3), 1000000, 0},       // a level never registered: nothing
      {false, Item(3, 999.5, 1), 500, 0},
      {false, Item(1, 500, 0), 0, 0},
  };
  EarningManager& e = Earnings();
  for (const Step& s : steps) {
    if (s.add)
      e.RegisterData(s.item);
    else
      e.UnRegisterData(s.item);
    ExpectAmount(e._ProfitPerSec, e._ProfitUnit, s.value, s.unit,
                 (s.add ? "add level " : "remove level ") + std::to_string(s.item.Level));
  }
  EXPECT_TRUE(e._DataInMining.empty());
}

TEST_F(EarningTest, RemovingFromABaseInTheLowerFormStillSubtractsTheAmount) {
  // 2,000 + 1,000 + 500 sits at unit 1; after the first removal the remainder
  // is lowered to unit 0, below the unit of the next item's amount.
  EarningManager& e = Earnings();
  e.RegisterData(Item(1, 2, 1));
  e.RegisterData(Item(2, 1, 1));
  e.RegisterData(Item(3, 500, 0));
  e.UnRegisterData(Item(1, 2, 1));
  ExpectAmount(e._ProfitPerSec, e._ProfitUnit, 1500, 0);
  e.UnRegisterData(Item(2, 1, 1));
  ExpectAmount(e._ProfitPerSec, e._ProfitUnit, 500, 0);
}

TEST_F(EarningTest, TheBaseFollowsUpgradesOfItemsAlreadyOnTheGrid) {
  // Upgrades bought while items stand on the grid grow their share, and a merge
  // afterwards takes away only what the item adds: the base once fell to 0 here.
  EarningManager& e = Earnings();
  world->step(0.02);
  const ItemNodeData level5 = Item(5, 100, 0, 2.0f);
  const ItemNodeData level3 = Item(3, 10, 0, 2.0f);
  auto upgrade = [&](int level, int count) {
    PlayerData::ShopItemUpgradeProfitPercent[static_cast<size_t>(level - 1)] = count;
    ActionEventDispatcher::InstanceIn(*world)->PostEvent(ActionEnums::ActionID::RefreshUpgradeItems, level);
  };
  e.RegisterData(level5);
  e.RegisterData(level3);
  ExpectAmount(e._ProfitPerSec, e._ProfitUnit, 110, 0);
  upgrade(5, 2);  // level 5 now earns 400 each
  ExpectAmount(e._ProfitPerSec, e._ProfitUnit, 410, 0);
  ExpectAmount(e.ProfitPerSec(), e.ProfitUnit(), 410, 0);
  e.RegisterData(level5);
  ExpectAmount(e._ProfitPerSec, e._ProfitUnit, 810, 0);
  upgrade(3, 1);  // only level 3's item grows
  ExpectAmount(e._ProfitPerSec, e._ProfitUnit, 820, 0);
  e.UnRegisterData(level5);
  ExpectAmount(e._ProfitPerSec, e._ProfitUnit, 420, 0);
  e.UnRegisterData(level5);
  ExpectAmount(e._ProfitPerSec, e._ProfitUnit, 20, 0);
  e.UnRegisterData(level3);
  ExpectAmount(e._ProfitPerSec, e._ProfitUnit, 0, 0);
  EXPECT_TRUE(e._DataInMining.empty());
}

TEST_F(EarningTest, RealEarningAddsTheAbilityAndTheBoosts) {
  struct Case {
    double value;
    int unit;
    float coinBoost, wheelBoost;
    double want;
    int wantUnit;
  };
  const Case cases[] = {
      {200, 0, 0, 0, 220, 0},
      {200, 3, 0, 0, 220, 3},
      {200, 0, 2, 0, 660, 0},        // 200 + 20, then + 440
      {200, 0, 2, 1, 880, 0},        // and the wheel's 220
      {999000, 0, 0, 0, 1098.9, 1},  // brought to the upper form
  };
  PlayerData::EquipmentUpgrade[static_cast<size_t>(EquipmentEnums::AbilityId::IncreaseEarnCoins)] = 2;  // 2 x 5 %
  EarningManager& e = Earnings();
  world->step(0.02);  // Start reads the ability
  ExpectAmount(e.profit_data, e.profit_unit, 10, 0);
  for (const Case& c : cases) {
    Contains::MultiRewardFromCoins = c.coinBoost;
    Contains::MultiRewardFromLuckyWheel = c.wheelBoost;
    double v = c.value;
    int u = c.unit;
    e.GetRealEarning(v, u);
    ExpectAmount(v, u, c.want, c.wantUnit, std::to_string(c.value) + " boosts " + std::to_string(c.coinBoost));
  }
}

TEST_F(EarningTest, TheRealProfitFollowsTheEarningEventAndTheScreenShowsIt) {
  FakeEarningScreen& screen = Screen();
  EarningManager& e = Earnings();
  e.RegisterData(Item(1, 1000, 0));
  world->step(0.02);
  ExpectAmount(e.ProfitPerSec(), e.ProfitUnit(), 1000, 0);
  EXPECT_EQ(e.GetProfitPerSec(), "$1000");
  const int refreshes = screen.profit_refreshes;
  EXPECT_GE(refreshes, 1);

  PlayerData::EquipmentUpgrade[static_cast<size_t>(EquipmentEnums::AbilityId::IncreaseEarnCoins)] = 1;
  Contains::MultiRewardFromCoins = 1;
  ActionEventDispatcher::InstanceIn(*world)->PostEvent(ActionEnums::ActionID::UpdateEarningCoins);
  ExpectAmount(e.ProfitPerSec(), e.ProfitUnit(), 2100, 0);  // 1,050 doubled
  EXPECT_EQ(e.GetProfitPerSec(), "$2100");
  EXPECT_EQ(screen.profit_refreshes, refreshes + 1);
  // The base stays as it was: bonuses only ever apply on top of it.
  ExpectAmount(e._ProfitPerSec, e._ProfitUnit, 1000, 0);

  e.RegisterData(Item(2, 1.2345f, 2));
  EXPECT_EQ(e.GetProfitPerSec(), "$2.59M");  // (1,000 + 1,234,500) x 1.05 x 2
}

TEST_F(EarningTest, IdleAndTapPays) {
  struct Case {
    ItemNodeData item;
    int upgrades;
    double idle;
    int idleUnit;
    double tap;
    int tapUnit;
  };
  const Case cases[] = {
      {Item(1, 5, 0, 1.0f, 2), 0, 11, 0, 1, 0},              // 10 + 10 %; a tap is 1
      {Item(2, 3, 0, 1.0f, 1), 0, 3.3, 0, 1, 0},             // a tap of 0.3 pays 1
      {Item(3, 0.001f, 0, 1.0f, 1), 0, 1, 0, 1, 0},          // an idle pay below 1 pays 1
      {Item(4, 50, 2, 1.5f, 4), 2, 495000, 1, 45000, 1},     // 200M lowered, x 2.25, + 10 %
  };
  PlayerData::EquipmentUpgrade[static_cast<size_t>(EquipmentEnums::AbilityId::IncreaseEarnCoins)] = 2;
  EarningManager& e = Earnings();
  world->step(0.02);
  for (const Case& c : cases) {
    PlayerData::ShopItemUpgradeProfitPercent[static_cast<size_t>(c.item.Level - 1)] = c.upgrades;
    double v;
    int u;
    e.GetIdleEarning(c.item, v, u);
    ExpectAmount(v, u, c.idle, c.idleUnit, "idle level " + std::to_string(c.item.Level));
    EarningManager::GetTapEarning(c.item, v, u);
    ExpectAmount(v, u, c.tap, c.tapUnit, "tap level " + std::to_string(c.item.Level));
  }
}

}  // namespace
