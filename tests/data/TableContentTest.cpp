// The shipped balance: the properties the game's economy and combat rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "data/tables/GameTables.h"
#include "tests/data/DataTestFixture.h"

namespace {

double Amount(double value, int unit) { return value * std::pow(1000.0, unit); }

class Content : public DataTest {
 protected:
  // Every test starts from reset class-wide state, so each loads the tables
  // (once to bind `t` to the game's set, again after the fixture's reset).
  void SetUp() override {
    DataTest::SetUp();
    GameTables::Load();
  }
  bool loadedForBinding_ = (GameTables::Load(), true);
  const GameTables& t = GameTables::Get();
};

}  // namespace

TEST_F(Content, ItemLevelsInOrderWithTheirOwnTurretBulletAndWeapon) {
  for (int l = 1; l <= 30; ++l) {
    const auto& item = t.ItemNodeGroupData._ItemNodeDatas[static_cast<size_t>(l - 1)];
    EXPECT_EQ(item.Level, l);
    EXPECT_EQ(item.ItemPoolId, PoolEnums::ItemOfLevel(l));
    EXPECT_EQ(t.BulletsData.GetBullets(l).Level, l);
    EXPECT_EQ(t.BulletsData.GetBullets(l).BulletId, PoolEnums::BulletOfLevel(l));
    EXPECT_EQ(t.WeaponData.GetWeapon(l).Level, l);
    EXPECT_EQ(t.ItemShopDetail.GetItem(l).Level, l);
    EXPECT_GT(t.ItemDiamondPrices.GetPrice(l), 0);
    EXPECT_NE(t.ItemNodeIdleImage.GetIcon(l), "");
    EXPECT_NE(t.ItemMoving.GetIcon(l), "");
    EXPECT_NE(t.NumberIcon.GetIcon(l), "");
    EXPECT_GT(t.ShareData.GetRewardValue(l), 0);
  }
}

TEST_F(Content, MergingNeverLosesIncomeAndPricesGrowLikeAnIdleGame) {
  const auto& items = t.ItemNodeGroupData._ItemNodeDatas;
  for (size_t i = 0; i < items.size(); ++i) {
    const auto& it = items[i];
    SCOPED_TRACE(it.Level);
    EXPECT_GE(it.PricesCoefficient, 1.07f);
    EXPECT_LE(it.PricesCoefficient, 1.15f);
    EXPECT_GT(it.PriceUpgradeCoefficient, it.ProfitPerUpgradeCoefficient);  // upgrades have diminishing returns
    EXPECT_GE(it.BuyFromLevel, it.Level);                                    // never buyable before it is made
    EXPECT_GE(it.ProfitPerSec, 0);
    EXPECT_LE(it.ProfitPerSec, 1e6);  // stored normalised
    EXPECT_LE(it.Prices, 1e6);
    if (i == 0) continue;
    const auto& below = items[i - 1];
    const double profit = Amount(it.ProfitPerSec, it.ProfitPerSecUnit);
    const double profitBelow = Amount(below.ProfitPerSec, below.ProfitPerSecUnit);
    const double price = Amount(it.Prices, it.PricesUnit);
    const double priceBelow = Amount(below.Prices, below.PricesUnit);
    EXPECT_GE(profit / profitBelow, 2.2 * (1 - 1e-4));
    EXPECT_LT(2 * priceBelow, price);                                  // merging two is cheaper than buying one
    EXPECT_GE(price / profit, priceBelow / profitBelow * (1 - 1e-4));  // payback never shortens
    EXPECT_GT(it.Exp, below.Exp);
  }
}

TEST_F(Content, PlayerLevelsOpenCellsAndPayRewards) {
  const auto& rows = t.LevelData.rows;
  ASSERT_GE(rows.size(), 30u);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Level, static_cast<int>(i) + 1);
    EXPECT_GE(rows[i].MaxItem, 4);
    EXPECT_GE(rows[i].LevelUpExp, 1);  // 0 would let a single merge pass the level
    if (i > 0) {
      EXPECT_GT(rows[i].LevelUpExp, rows[i - 1].LevelUpExp);
      EXPECT_GE(rows[i].MaxItem, rows[i - 1].MaxItem);
    }
    EXPECT_EQ(t.RewardLevelup.GetReward(rows[i].Level).Level, rows[i].Level);
  }
  EXPECT_GT(rows.back().MaxItem, rows.front().MaxItem);
}

TEST_F(Content, BoxDrawsForEveryBestItemLevelGiveLowerItems) {
  for (const RandomReward* table : {&t.RandomReward, &t.RandomTouchBox}) {
    ASSERT_EQ(table->rows.size(), 30u);
    for (size_t i = 0; i < table->rows.size(); ++i) {
      const auto& row = table->rows[i];
      EXPECT_EQ(row.Level, static_cast<int>(i) + 1);
      int sum = 0;
      for (const auto& d : row.Details) {
        sum += d.Percent;
        EXPECT_TRUE(d.ItemLevel < row.Level || d.ItemLevel == 1) << "best " << row.Level;
      }
      EXPECT_GT(sum, 0);
    }
  }
}

TEST_F(Content, UnitTextsOutlastTheEconomy) {
  const auto& u = t.Unit;
  EXPECT_EQ(u.GetExtensionWithIndex(0), "K");
  EXPECT_EQ(u.GetExtensionWithIndex(1), "M");
  EXPECT_EQ(u.GetExtensionWithIndex(2), "B");
  EXPECT_EQ(u.GetExtensionWithIndex(3), "T");
  EXPECT_EQ(u.GetExtensionWithIndex(4), "aa");
  EXPECT_EQ(u.GetExtensionWithIndex(5), "ab");
  EXPECT_EQ(u.GetExtensionWithIndex(30), "ba");
  // The top item with 200 upgrades and every bonus for a year of play stays far inside the table.
  const auto& top = t.ItemNodeGroupData._ItemNodeDatas.back();
  const double perSecond = Amount(top.ProfitPerSec, top.ProfitPerSecUnit) * std::pow(top.ProfitPerUpgradeCoefficient, 200) * 100;
  const double year = perSecond * 20 * 365 * 86400;
  const int unitReached = static_cast<int>(std::log10(year) / 3);
  EXPECT_LT(unitReached + 50, static_cast<int>(u.rows.size()));
  std::set<std::string> texts;
  for (const auto& r : u.rows) texts.insert(r.Extension);
  EXPECT_EQ(texts.size(), u.rows.size());
}

TEST_F(Content, WavesUseOneKindPerLevelSoEveryWaveCanBeCleared) {
  const auto& levels = t.WaveEnemyDataGroup.WaveEnemyData;
  for (size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(levels[i].WaveLevel, static_cast<int>(i) + 1);
    const auto& waves = levels[i].wave_properties;
    for (size_t w = 0; w < waves.size(); ++w) {
      EXPECT_EQ(waves[w].WaveIndex, static_cast<int>(w) + 1);
      EXPECT_EQ(waves[w].EnemyId, waves[0].EnemyId);
      EXPECT_NE(waves[w].EnemyId, EnemyEnums::EnemyId::None);
      EXPECT_GT(waves[w].EnemyAmount, 0);
    }
  }
}

TEST_F(Content, TopRowOfAPlausibleBoardOutgunsEachRound) {
  // Progress model: two item levels a round up to level 10, then one every four
  // level rounds (the seeded autoplay run keeps up, at most a level behind), four
  // turrets in the firing row, no upgrades or abilities. Every round's strongest
  // single enemy (a boss: full round strength) falls within 8 s, and a full screen
  // of the trap wave within 30 s, while the slowest enemies take far longer to descend.
  const EnemyData& e = t.EnemyData;
  for (int round = 1; round <= 300; ++round) {
    const int level = std::min(30, round <= 5 ? 2 * round : 10 + (round - 5) / 4);
    const BulletsData& b = t.BulletsData.GetBullets(level);
    const auto& w = t.WeaponData.GetWeapon(level);
    const double dps = 4 * Amount(b.Damage, b.DamageUnit) * w.NumberBullets / w.FireRate * (1 - b.DamageMissRange / 2);
    const double bossHp = Amount(e.Hp * e.HpCoefficient * round, e.HpUnit);
    EXPECT_LE(bossHp / dps, 8.0) << "round " << round;
    const double screenful = std::min(10, round * 2) * bossHp;
    EXPECT_LE(screenful / dps, 30.0) << "round " << round;
  }
}

TEST_F(Content, FeatureTablesHoldTogether) {
  // Offline share never falls with the hours away (hours are whole, so a falling share would pay less for longer).
  const auto& off = t.OfflineData.rows;
  for (size_t i = 1; i < off.size(); ++i) {
    EXPECT_EQ(off[i].Min_Time, off[i - 1].Max_time);
    EXPECT_GE(off[i].PercentProfit, off[i - 1].PercentProfit);
  }
  EXPECT_EQ(t.OfflineData.GetMaxSeconds(1e9), 12 * 3600.0);

  // Wheel lookups go by kind, so each kind holds one sector.
  std::set<RewardEnums::RewardId> wheelKinds;
  for (const auto& r : t.WheelLuckyData._WheelLuckyProperties) EXPECT_TRUE(wheelKinds.insert(r.Id).second);
  std::set<BonusEnums::BonusId> bonusKinds;
  for (const auto& r : t.CurrencyData._BonusProperties) {
    EXPECT_TRUE(bonusKinds.insert(r.BonusId).second);
    EXPECT_GT(r.Percents, 0);
  }

  // Missions share their saved slot by kind: a kind is either daily or long-running, once.
  std::set<MissionEnums::MissionId> kinds;
  for (const auto* list : {&t.DailyQuest, &t.MissionData})
    for (const auto& m : *list) {
      EXPECT_TRUE(kinds.insert(m._MissionId).second);
      for (size_t i = 0; i < m._MissionProperties.size(); ++i) {
        EXPECT_EQ(m._MissionProperties[i].Level, static_cast<int>(i));  // saved levels start at 0
        EXPECT_GT(m._MissionProperties[i].QuantityTarget, 0);
        EXPECT_FALSE(m._MissionProperties[i]._MissionReward.empty());
      }
    }
  for (auto counted : {MissionEnums::MissionId::Merge, MissionEnums::MissionId::Tutorial, MissionEnums::MissionId::ReachLevel,
                       MissionEnums::MissionId::Spin, MissionEnums::MissionId::ReachItems})
    EXPECT_FALSE(kinds.count(counted)) << "a kind nothing counts would never complete";

  for (int a = 1; a < EquipmentEnums::GetLength(); ++a)
    EXPECT_NE(t.EquipmentData.GetData(static_cast<EquipmentEnums::AbilityId>(a)), nullptr) << a;
  EXPECT_FLOAT_EQ(1 + (1 + t.MultiRewardData.UpgradeValue), 5.0f);  // the x5 coin multiplier
  EXPECT_EQ(t.BoostData.GetSize(), 4);
}
