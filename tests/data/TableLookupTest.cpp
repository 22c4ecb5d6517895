/*
 * Checks what the game's data tables answer when a key is found, missing, out of range, or looked
 * up in an empty table. Each test fills its tables in memory, so a fallback can be traced to one
 * known row. The fallbacks differ from table to table: the first row, the last row, a neutral
 * value, a null pointer or an exception. The random draws are repeated many times and their counts
 * compared with wide margins. Enemy totals also depend on the static PlayerData::LevelRound, which
 * has to be set before the total is read.
 */
#include <gtest/gtest.h>

#include <map>

#include "data/save/PlayerData.h"
#include "data/tables/BonusData.h"
#include "data/tables/BulletDataGroup.h"
#include "data/tables/ColorData.h"
#include "data/tables/EquipmentGroupData.h"
#include "data/tables/ItemNodeGroupData.h"
#include "data/tables/ItemShopDetail.h"
#include "data/tables/LevelData.h"
#include "data/tables/MissionData.h"
#include "data/tables/OfflineData.h"
#include "data/tables/RandomReward.h"
#include "data/tables/RewardLevelup.h"
#include "data/tables/Unit.h"
#include "data/tables/WaveEnemyDataGroup.h"
#include "data/tables/WheelLuckyData.h"
#include "tests/data/DataTestFixture.h"

using BonusId = BonusEnums::BonusId;
using RewardId = RewardEnums::RewardId;

namespace {

// Rows keep the order of the list. The levels passed in ascend, so the first and last rows are
// also the lowest and highest.
BulletDataGroup BulletsAt(std::initializer_list<int> levels) {
  BulletDataGroup g;
  for (int l : levels) {
    BulletsData b;
    b.Level = l;
    b.Damage = static_cast<float>(l * 10);
    g.BulletsProperties.push_back(b);
  }
  return g;
}

LevelData Levels() {
  LevelData d;
  // Each row holds level, experience and item maximum. Level 3 is left out so that the tests have
  // a gap inside the table.
  d.rows = {{1, 10, 4}, {2, 30, 6}, {4, 90, 9}};
  return d;
}

}  // namespace

class Lookups : public DataTest {};

TEST_F(Lookups, ClampTakesTheLastRowAboveTheTableAndTheFirstOtherwise) {
  const BulletDataGroup g = BulletsAt({2, 3, 5});
  struct Case {
    int level, expectedLevel;
  };
  // Level 4 lies between rows 3 and 5 yet gets the first row, 2, not a neighbour. Only 9, above
  // the table, gets the last row.
  for (Case c : {Case{3, 3}, Case{9, 5}, Case{4, 2}, Case{1, 2}, Case{-7, 2}, Case{5, 5}})
    EXPECT_EQ(g.GetBullets(c.level).Level, c.expectedLevel) << "level " << c.level;

  const LevelData levels = Levels();
  EXPECT_EQ(levels.GetLevelData(3).Level, 1);
  EXPECT_EQ(levels.GetLevelData(40).Level, 4);
}

TEST_F(Lookups, ClampAndLastFailLoudlyOnAnEmptyTable) {
  // These lookups fall back to some row, and an empty table has none to give, so they throw.
  EXPECT_THROW(BulletDataGroup{}.GetBullets(1), std::out_of_range);
  EXPECT_THROW(LevelData{}.GetMaxItemWithLevel(1), std::out_of_range);
  EXPECT_THROW(RewardLevelup{}.GetReward(1), std::out_of_range);
  EXPECT_THROW(Unit{}.GetExtensionWithIndex(0), std::out_of_range);
  // These two have a neutral answer of their own, so an empty table does not make them throw.
  EXPECT_EQ(LevelData{}.GetMaxLevel(), 0);
  EXPECT_EQ(LevelData{}.GetExpWithLevel(1), -1);
}

TEST_F(Lookups, PlayerLevelTableRules) {
  const LevelData levels = Levels();
  EXPECT_EQ(levels.GetMaxItemWithLevel(2), 6);
  EXPECT_EQ(levels.GetMaxItemWithLevel(3), 9);  // unknown: the last row's
  // Experience has no fallback row: -1 marks an unknown level, while the item maximum for the same
  // level comes from the last row.
  EXPECT_EQ(levels.GetExpWithLevel(3), -1);
  EXPECT_EQ(levels.GetExpWithLevel(4), 90);
  EXPECT_EQ(levels.GetMaxLevel(), 4);
  EXPECT_EQ(levels.GetSize(), 3);

  RewardLevelup rewards;
  // The rows are out of order on purpose: the last one has the lowest level, which tells "last
  // row" apart from "highest level".
  rewards.rows = {{2, 5, 100, 0}, {3, 6, 200, 1}, {1, 4, 50, 0}};
  EXPECT_EQ(rewards.GetReward(3).diamond_reward, 6);
  EXPECT_EQ(rewards.GetReward(9).Level, 1);  // the last row whatever its level
}

TEST_F(Lookups, EmptyAnswers) {
  ItemShopDetail shop;
  shop.rows = {{1, 0.1f, 0.2f, 0.3f}, {2, 0.4f, 0.5f, 0.6f}};
  EXPECT_FLOAT_EQ(shop.GetDamage(2), 0.6f);
  // For the same missing level, GetSpeed answers 0 while GetItem hands back the row of level 2.
  EXPECT_EQ(shop.GetSpeed(3), 0);
  EXPECT_EQ(shop.GetItem(3).Level, 2);

  MissionData mission;
  mission._MissionProperties = {{0, 1, 5, 0, {{RewardId::Diamonds, 3, 0}}}, {1, 2, 10, 0, {}}};
  // No mission matches 5, so the answer is an empty property recognisable by its Level of -1.
  const MissionData::MissionProperty none = mission.GetMissionProperty(5);
  EXPECT_EQ(none.Level, -1);
  EXPECT_EQ(none.QuantityTarget, 0);
  EXPECT_TRUE(none._MissionReward.empty());
  EXPECT_FALSE(mission.IsMaxLevel(1));
  EXPECT_TRUE(mission.IsMaxLevel(2));

  EquipmentGroupData equipment;
  equipment._EquipmentData.resize(2);
  equipment._EquipmentData[1].AbilityId = EquipmentEnums::AbilityId::IncreaseDamage;
  // Comparing addresses proves that the result points into the table itself, so resizing the
  // vector would leave such a pointer dangling.
  EXPECT_EQ(equipment.GetData(EquipmentEnums::AbilityId::IncreaseDamage), &equipment._EquipmentData[1]);
  EXPECT_EQ(equipment.GetData(EquipmentEnums::AbilityId::DiscountBuy), nullptr);
  EXPECT_EQ(equipment.GetData(2), nullptr);

  // An empty colour table answers opaque white.
  EXPECT_EQ(ColorData{}.GetColor(3), (engine::Color{1, 1, 1, 1}));

  ItemNodeGroupData items;
  EXPECT_EQ(items.GetDataItemWithLevel(1), nullptr);
  items._ItemNodeDatas.resize(2);
  items._ItemNodeDatas[0].Level = 1;
  items._ItemNodeDatas[1].Level = 2;
  EXPECT_EQ(items.GetDataItemWithLevel(2), &items._ItemNodeDatas[1]);
  // Level 7 is above the table but gets the first row, unlike the bullets, where a level above the
  // table gets the last.
  EXPECT_EQ(items.GetDataItemWithLevel(7), &items._ItemNodeDatas[0]);
}

TEST_F(Lookups, UnitTextByPositionClampedToTheLast) {
  Unit u;
  u.rows = {{9, "K"}, {8, "M"}, {7, "B"}};
  EXPECT_EQ(u.GetExtensionWithIndex(0), "K");  // the Id field is not consulted
  EXPECT_EQ(u.GetExtensionWithIndex(2), "B");
  EXPECT_EQ(u.GetExtensionWithIndex(3), "B");
  EXPECT_EQ(u.GetExtensionWithIndex(500), "B");
}

TEST_F(Lookups, WaveTables) {
  WaveEnemyDataGroup group;
  group.WaveEnemyData.resize(2);
  group.WaveEnemyData[0].WaveLevel = 1;
  group.WaveEnemyData[1].WaveLevel = 2;
  // A reference into the group, so filling it fills wave level 2 in place.
  auto& waves = group.WaveEnemyData[1].wave_properties;
  waves = {{1, EnemyEnums::EnemyId::Virus, 5, true}, {2, EnemyEnums::EnemyId::Rock, 3, false},
           {3, EnemyEnums::EnemyId::Boss, 40, true}};
  EXPECT_EQ(&group.GetData(2), &group.WaveEnemyData[1]);
  EXPECT_EQ(&group.GetData(3), &group.WaveEnemyData[1]);
  // Level 2 is the last one and still answers false; the answer turns true once the level has
  // moved past it. IsLastWave below works the same way with 3 and 4.
  EXPECT_FALSE(group.IsLastedLevel(2));
  EXPECT_TRUE(group.IsLastedLevel(3));
  const WaveEnemyData& w = group.WaveEnemyData[1];
  EXPECT_EQ(w.GetWave(2).EnemyId, EnemyEnums::EnemyId::Rock);
  EXPECT_EQ(w.GetWave(9).WaveIndex, 3);
  EXPECT_EQ(w.GetWave(0).WaveIndex, 1);
  EXPECT_TRUE(w.IsLastWave(4));
  EXPECT_FALSE(w.IsLastWave(3));

  struct Case {
    // In round 3 the rows give 15, a fixed 3, and 120 capped to 100, so 118. In round 0 both
    // products are 0 and the amounts 5 and 40 stand, so 48.
    int round, total;
  };
  // 5·round and 40·round are capped at 100 first, then never below their amount.
  for (Case c : {Case{1, 5 + 3 + 40}, Case{2, 10 + 3 + 80}, Case{3, 15 + 3 + 100}, Case{0, 5 + 3 + 40},
                 Case{50, 100 + 3 + 100}}) {
    // GetTotalEnemy takes no round argument and reads this static, so it must be set before each
    // call.
    PlayerData::LevelRound = c.round;
    EXPECT_EQ(w.GetTotalEnemy(), c.total) << "round " << c.round;
  }
  WaveEnemyData big;
  // Four rounds of 150 make 600, the cap cuts that to 100, and the row's own amount lifts it back
  // to 150.
  big.wave_properties = {{1, EnemyEnums::EnemyId::Trap, 150, true}};
  PlayerData::LevelRound = 4;
  EXPECT_EQ(big.GetTotalEnemy(), 150);  // the floor wins over the cap
}

TEST_F(Lookups, OfflineWalk) {
  OfflineData offline;
  offline.rows = {{0, 1, 10}, {1, 8, 50}};
  EXPECT_FLOAT_EQ(offline.GetPercentProfit(0), 0.1f);
  EXPECT_FLOAT_EQ(offline.GetPercentProfit(1), 0.1f);  // the first row already covers it
  EXPECT_FLOAT_EQ(offline.GetPercentProfit(2), 0.5f);
  EXPECT_FLOAT_EQ(offline.GetPercentProfit(30), 0.5f);
  EXPECT_DOUBLE_EQ(offline.GetMaxSeconds(100.0), 100.0);
  // The cap is the last row's 8 hours in seconds, 28,800. A shorter absence, such as 100 seconds,
  // passes unchanged.
  EXPECT_DOUBLE_EQ(offline.GetMaxSeconds(1e9), 8 * 3600.0);

  OfflineData unordered;
  unordered.rows = {{4, 12, 30}, {0, 4, 80}};
  EXPECT_FLOAT_EQ(unordered.GetPercentProfit(2), 0.3f);  // first row stops the walk before the second is seen
  // 13 is beyond both upper bounds, 12 and 4, so the last row answers although its bound is the
  // lower one.
  EXPECT_FLOAT_EQ(unordered.GetPercentProfit(13), 0.8f);
}

TEST_F(Lookups, ItemDrawUsesStrictlyBelowAndFallsBackToOne) {
  RandomReward boxes;
  // Each row is a level with pairs of item level and weight. Level 3 appears twice, first with no
  // pairs, and level 4 is absent.
  boxes.rows = {{1, {{1, 0}, {2, 10}}}, {3, {}}, {3, {{3, 5}}}, {5, {{4, 1}, {5, 1}}}};
  std::map<int, int> count;
  for (int i = 0; i < 1000; ++i) ++count[boxes.GetRandomItemLevel(1)];
  EXPECT_EQ(count[1], 0);  // weight 0 at the front never wins with "<"
  EXPECT_EQ(count[2], 1000);
  EXPECT_EQ(boxes.GetRandomItemLevel(3), 3);  // an empty row is passed over
  EXPECT_EQ(boxes.GetRandomItemLevel(2), 1);  // a gap
  EXPECT_EQ(boxes.GetRandomItemLevel(0), 1);  // below every row
  count.clear();
  for (int i = 0; i < 1000; ++i) ++count[boxes.GetRandomItemLevel(9)];  // above: the last row's details
  // The sum shows that nothing but 4 and 5 was drawn. Equal weights put each near 500, well above
  // the 400 asked for.
  EXPECT_EQ(count[4] + count[5], 1000);
  EXPECT_GT(count[4], 400);
  EXPECT_GT(count[5], 400);
  EXPECT_EQ(RandomReward{}.GetRandomItemLevel(4), 1);
}

TEST_F(Lookups, BonusAndWheelDrawUseAtMostSoALeadingZeroWeightWinsOnlyTheDrawZero) {
  BonusData bonus;
  bonus._BonusProperties = {{BonusId::FreeDiamonds, 3, "d", 0}, {BonusId::FreeCash, 60, "c", 10}};
  WheelLuckyData wheel;
  // Wheel rows carry the weight before the icon, the reverse of the bonus rows above.
  wheel._WheelLuckyProperties = {{RewardId::Box, 1, 0, "b"}, {RewardId::Diamonds, 5, 10, "d"}};
  int bonusFirst = 0, wheelFirst = 0;
  // At one chance in ten, 20,000 draws spread by about 42 around 2,000, so a margin of 300
  // practically never fails by luck.
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    bonusFirst += bonus.GetRandomBonus() == BonusId::FreeDiamonds;
    wheelFirst += wheel.GetRandomReward() == RewardId::Box;
  }
  // One draw value in ten: about 2,000 of 20,000.
  EXPECT_NEAR(bonusFirst, n / 10, 300);
  EXPECT_NEAR(wheelFirst, n / 10, 300);
}

TEST_F(Lookups, ZeroWeightsDrawAUniformRow) {
  BonusData bonus;
  // With a weight sum of 0 the at-most rule alone would pick the first row every time; even counts
  // show that a uniform draw replaces it.
  bonus._BonusProperties = {{BonusId::FreeDiamonds, 3, "d", 0}, {BonusId::FreeCash, 60, "c", 0}};
  std::map<BonusId, int> count;
  for (int i = 0; i < 1000; ++i) ++count[bonus.GetRandomBonus()];
  EXPECT_GT(count[BonusId::FreeDiamonds], 400);
  EXPECT_GT(count[BonusId::FreeCash], 400);
}

TEST_F(Lookups, QuantityAndIconRules) {
  BonusData bonus;
  bonus._BonusProperties = {{BonusId::FreeDiamonds, 3, "d", 1}, {BonusId::FreeCash, 60, "c", 1}};
  EXPECT_EQ(bonus.GetQuantity(BonusId::FreeCash), 60);
  EXPECT_EQ(bonus.GetIcon(BonusId::X5Cash), "");
  std::map<int, int> count;
  // X5Cash has no row. The icon is then empty, but the quantity comes from a random row, so 3 and
  // 60 each turn up about 200 times.
  for (int i = 0; i < 400; ++i) ++count[bonus.GetQuantity(BonusId::X5Cash)];  // random row
  EXPECT_GT(count[3], 100);
  EXPECT_GT(count[60], 100);

  WheelLuckyData wheel;
  wheel._WheelLuckyProperties = {{RewardId::Box, 1, 1, "b"}, {RewardId::Diamonds, 5, 1, "d"}};
  EXPECT_EQ(wheel.GetIndexReward(RewardId::Diamonds), 1);
  // A reward that is not on the wheel answers 0, which is also the index of the first row.
  EXPECT_EQ(wheel.GetIndexReward(RewardId::Cash), 0);
  EXPECT_EQ(wheel.GetIcon(1), "d");
  // A plain number selects by position and a RewardId by value. Position 2 is one past the two
  // rows.
  EXPECT_EQ(wheel.GetIcon(2), "");
  EXPECT_EQ(wheel.GetQuantity(2), 0);
  EXPECT_EQ(wheel.GetQuantity(RewardId::Diamonds), 5);
  EXPECT_EQ(wheel.GetIcon(RewardId::SpeedUp), "");
}
