#include "data/tables/GameTables.h"

#include <fmt/format.h>

#include <set>
#include <stdexcept>

#include "data/constants/GameConfig.h"
#include "data/tables/TableEnumNames.h"
#include "data/tables/TableFile.h"

using Names = TableEnumNames;
using PoolId = PoolEnums::PoolId;

namespace {

constexpr int kMaxItemLevel = GameConfig::TotalItem;
constexpr int kBigUnit = 1000;  // far beyond any amount the economy reaches

PoolId PoolKind(const TableRow& row, const char* field, PoolId first, PoolId last, int run2First = -1,
                int run2Last = -1) {
  const std::string name = row.Text(field);
  const auto id = PoolEnums::FindByName(name);
  if (!id) row.Fail(field, fmt::format("unknown pool kind \"{}\"", name));
  const int v = static_cast<int>(*id);
  const bool inFirst = v >= static_cast<int>(first) && v <= static_cast<int>(last);
  const bool inSecond = v >= run2First && v <= run2Last;
  if (!inFirst && !inSecond)
    row.Fail(field, fmt::format("\"{}\" is not one of {} to {}", name, PoolEnums::GetPoolName(first),
                                run2Last >= 0 ? PoolEnums::GetPoolName(static_cast<PoolId>(run2Last))
                                              : PoolEnums::GetPoolName(last)));
  return *id;
}

int ItemLevel(const TableRow& row, const char* field) { return row.IntIn(field, 1, kMaxItemLevel); }
int UnitIndex(const TableRow& row, const char* field) { return row.IntIn(field, 0, kBigUnit); }
float NonNegative(const TableRow& row, const char* field) { return row.FloatIn(field, 0, 3.0e38f); }
float Positive(const TableRow& row, const char* field) {
  const float v = row.Float(field);
  if (!(v > 0)) row.Fail(field, fmt::format("{} must be above 0", v));
  return v;
}
int Weight(const TableRow& row, const char* field) { return row.IntIn(field, 0, 1000000); }

// Each item level 1..30 exactly once.
template <class Row>
void RequireEveryItemLevel(const TableFile& file, const std::vector<Row>& rows, int Row::*level) {
  std::set<int> seen;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!seen.insert(rows[i].*level).second)
      file.Rows()[i].Fail("Level", fmt::format("item level {} appears twice", rows[i].*level));
  }
  for (int l = 1; l <= kMaxItemLevel; ++l)
    if (!seen.count(l)) file.Fail(fmt::format("no row for item level {}", l));
}

void ReadCurrencyImage(const std::string& dir, CurrencyImage& t) {
  TableFile f(dir, "CurrencyImage.json");
  for (const TableRow& r : f.Rows())
    t.rows.push_back({r.Enum<CurrencyEnums::CurrencyId>("CurrencyId", Names::Currency), r.Text("IconCurrency")});
}

void ReadItems(const std::string& dir, ItemNodeGroupData& t) {
  TableFile f(dir, "ItemNodeGroupData.json");
  for (const TableRow& r : f.Rows()) {
    ItemNodeData d;
    d.ItemPoolId = PoolKind(r, "ItemPoolId", PoolId::Item_1, PoolId::Item_30);
    d.Level = ItemLevel(r, "Level");
    d.PerCircleTime = Positive(r, "PerCircleTime");
    d.ProfitPerSec = NonNegative(r, "ProfitPerSec");
    d.ProfitPerSecUnit = UnitIndex(r, "ProfitPerSecUnit");
    d.Exp = r.IntIn("Exp", 0, 1000000000);
    d.Prices = NonNegative(r, "Prices");
    d.PricesUnit = UnitIndex(r, "PricesUnit");
    d.PricesUpgrade = NonNegative(r, "PricesUpgrade");
    d.PricesUnitUpgrade = UnitIndex(r, "PricesUnitUpgrade");
    d.PricesCoefficient = Positive(r, "PricesCoefficient");
    d.PriceUpgradeCoefficient = Positive(r, "PriceUpgradeCoefficient");
    d.ProfitPerUpgradeCoefficient = Positive(r, "ProfitPerUpgradeCoefficient");
    d.BuyFromLevel = ItemLevel(r, "BuyFromLevel");
    t._ItemNodeDatas.push_back(d);
  }
  RequireEveryItemLevel(f, t._ItemNodeDatas, &ItemNodeData::Level);
}

void ReadGridNodes(const std::string& dir, GridNodeData& t) {
  TableFile f(dir, "GridNodeData.json");
  for (const TableRow& r : f.Rows())
    t.rows.push_back({r.Enum<CurrencyEnums::CurrencyId>("CurrencyId", Names::Currency), r.Int("Level"),
                      NonNegative(r, "Price"), UnitIndex(r, "PriceUnit")});
}

void ReadItemImages(const std::string& dir, const char* name, ItemNodeImage& t) {
  TableFile f(dir, name);
  for (const TableRow& r : f.Rows()) t.rows.push_back({r.Int("Level"), r.Text("Icon")});
}

EquipmentData ReadEquipment(const TableRow& r) {
  EquipmentData e;
  e.AbilityId = r.Enum<EquipmentEnums::AbilityId>("AbilityId", Names::Ability);
  e.CurrencyId = r.Enum<CurrencyEnums::CurrencyId>("CurrencyId", Names::Currency);
  e.UpgradeValue = r.Float("UpgradeValue");
  e.Price = NonNegative(r, "Price");
  e.PriceUnit = UnitIndex(r, "PriceUnit");
  e.PriceCoefficient = Positive(r, "PriceCoefficient");
  e.UpgradeFromLevel = r.Int("UpgradeFromLevel");
  e.MaxLevel = r.Int("MaxLevel");
  return e;
}

void ReadEquipments(const std::string& dir, EquipmentGroupData& t) {
  TableFile f(dir, "EquipmentData.json");
  for (const TableRow& r : f.Rows()) t._EquipmentData.push_back(ReadEquipment(r));
}

void ReadEquipmentImages(const std::string& dir, const char* name, EquipmentImage& t) {
  TableFile f(dir, name);
  for (const TableRow& r : f.Rows())
    t.rows.push_back({r.Enum<EquipmentEnums::AbilityId>("id", Names::Ability), r.Text("Texture")});
}

void ReadMultiReward(const std::string& dir, EquipmentData& t) {
  TableFile f(dir, "MultiRewardData.json");
  f.RequireOneRow();
  t = ReadEquipment(f.Rows()[0]);
}

void ReadShopDetails(const std::string& dir, ItemShopDetail& t) {
  TableFile f(dir, "ItemShopDetail.json");
  f.RequireRows("the shop looks item levels up with the clamp rule");
  for (const TableRow& r : f.Rows())
    t.rows.push_back({r.Int("Level"), r.FloatIn("Speed", 0, 1), r.FloatIn("Earning", 0, 1), r.FloatIn("Damage", 0, 1)});
}

void ReadDiamondPrices(const std::string& dir, ItemDiamondPrices& t) {
  TableFile f(dir, "ItemDiamondPrices.json");
  for (const TableRow& r : f.Rows()) t.rows.push_back({r.Int("Level"), r.IntIn("Price", 0, 1000000000)});
}

void ReadBoosts(const std::string& dir, BoostData& t) {
  TableFile f(dir, "BoostData.json");
  for (const TableRow& r : f.Rows())
    t.rows.push_back({r.Enum<BoostData::TimeJumpId>("time_jump_id", Names::TimeJump), r.Text("icon"),
                      r.IntIn("price_diamonds", 0, 1000000000)});
}

void ReadNumberIcons(const std::string& dir, NumberIcon& t) {
  TableFile f(dir, "NumberIcon.json");
  for (const TableRow& r : f.Rows()) t.rows.push_back({r.Int("id"), r.Text("icon")});
}

void ReadLevelRewards(const std::string& dir, RewardLevelup& t) {
  TableFile f(dir, "RewardLevelup.json");
  f.RequireRows("level-up rewards fall back on the last row");
  for (const TableRow& r : f.Rows())
    t.rows.push_back({r.Int("Level"), r.IntIn("diamond_reward", 0, 1000000000), NonNegative(r, "coins_reward"),
                      UnitIndex(r, "coins_unit_reward")});
}

void ReadLevels(const std::string& dir, LevelData& t) {
  TableFile f(dir, "LevelData.json");
  f.RequireRows("player levels are looked up with the clamp and last rules");
  for (const TableRow& r : f.Rows())
    t.rows.push_back({r.Int("Level"), r.IntIn("LevelUpExp", 0, 2000000000), r.IntIn("MaxItem", 0, 1000)});
}

void ReadBullets(const std::string& dir, BulletDataGroup& t) {
  TableFile f(dir, "BulletsData.json");
  for (const TableRow& r : f.Rows()) {
    BulletsData b;
    b.BulletId = PoolKind(r, "BulletId", PoolId::Bullet_1, PoolId::Bullet_1, static_cast<int>(PoolId::Bullet_2),
                          static_cast<int>(PoolId::Bullet_30));
    b.Level = ItemLevel(r, "Level");
    b.Damage = NonNegative(r, "Damage");
    b.DamageUnit = UnitIndex(r, "DamageUnit");
    b.SpeedMoving = Positive(r, "SpeedMoving");
    b.CritChange = r.FloatIn("CritChange", 0, 1);
    b.CritAmount = NonNegative(r, "CritAmount");
    b.DamageMissRange = r.FloatIn("DamageMissRange", 0, 1);
    b.DamageCoefficient = Positive(r, "DamageCoefficient");
    t.BulletsProperties.push_back(b);
  }
  RequireEveryItemLevel(f, t.BulletsProperties, &BulletsData::Level);
}

void ReadWeapons(const std::string& dir, WeaponData& t) {
  TableFile f(dir, "WeaponData.json");
  for (const TableRow& r : f.Rows())
    t.rows.push_back({ItemLevel(r, "Level"), Positive(r, "FireRate"), r.IntIn("NumberBullets", 1, 100)});
  RequireEveryItemLevel(f, t.rows, &WeaponData::WeaponProperty::Level);
}

void ReadEnemy(const std::string& dir, EnemyData& t) {
  TableFile f(dir, "EnemyData.json");
  f.RequireOneRow();
  const TableRow& r = f.Rows()[0];
  t.EnemyId = r.Enum<EnemyEnums::EnemyId>("EnemyId", Names::Enemy);
  t.GoldDrop = NonNegative(r, "GoldDrop");
  t.GoldDropUnit = UnitIndex(r, "GoldDropUnit");
  t.Hp = NonNegative(r, "Hp");
  t.HpUnit = UnitIndex(r, "HpUnit");
  t.SpeedMoving = Positive(r, "SpeedMoving");
  t.HpCoefficient = NonNegative(r, "HpCoefficient");
  t.GoldCoefficient = NonNegative(r, "GoldCoefficient");
}

void ReadWaves(const std::string& dir, WaveEnemyDataGroup& t) {
  TableFile f(dir, "WaveEnemyDataGroup.json");
  f.RequireRows("wave levels are looked up with the clamp rule");
  for (const TableRow& r : f.Rows()) {
    WaveEnemyData w;
    w.WaveLevel = r.Int("WaveLevel");
    w.MaxEnemyOnScreen = r.IntIn("MaxEnemyOnScreen", 1, 1000);
    const auto rows = r.Rows("wave_properties");
    if (rows.empty()) r.Fail("wave_properties", "no waves, but waves are looked up with the clamp rule");
    for (const TableRow& p : rows)
      w.wave_properties.push_back({p.Int("WaveIndex"), p.Enum<EnemyEnums::EnemyId>("EnemyId", Names::Enemy),
                                   p.IntIn("EnemyAmount", 0, 1000000), p.Bool("IsIncreaseEachLevelRound")});
    t.WaveEnemyData.push_back(std::move(w));
  }
}

void ReadUnits(const std::string& dir, Unit& t) {
  TableFile f(dir, "Unit.json");
  f.RequireRows("unit texts are clamped to the last row");
  for (const TableRow& r : f.Rows()) t.rows.push_back({r.Int("Id"), r.Text("Extension")});
}

void ReadRandomRewards(const std::string& dir, const char* name, RandomReward& t) {
  TableFile f(dir, name);
  for (const TableRow& r : f.Rows()) {
    RandomReward::RandomRewardProperty p;
    p.Level = r.Int("Level");
    for (const TableRow& d : r.Rows("Details")) p.Details.push_back({ItemLevel(d, "ItemLevel"), Weight(d, "Percent")});
    t.rows.push_back(std::move(p));
  }
}

void ReadRewardIcons(const std::string& dir, RewardIcon& t) {
  TableFile f(dir, "RewardIcon.json");
  for (const TableRow& r : f.Rows()) t.rows.push_back({r.Enum<RewardEnums::RewardId>("Id", Names::Reward), r.Text("Icon")});
}

void ReadMissions(const std::string& dir, const char* name, std::vector<MissionData>& t) {
  TableFile f(dir, name);
  for (const TableRow& r : f.Rows()) {
    MissionData m;
    m._MissionId = r.Enum<MissionEnums::MissionId>("_MissionId", Names::Mission);
    for (const TableRow& p : r.Rows("_MissionProperties")) {
      MissionData::MissionProperty prop;
      prop.Level = p.Int("Level");
      prop.PlayerLevelUnlock = p.Int("PlayerLevelUnlock");
      prop.QuantityTarget = p.IntIn("QuantityTarget", 0, 1000000000);
      prop.LevelTarget = p.Int("LevelTarget");
      for (const TableRow& w : p.Rows("_MissionReward"))
        prop._MissionReward.push_back(
            {w.Enum<RewardEnums::RewardId>("RewardId", Names::Reward), w.IntIn("Value", 0, 1000000000), UnitIndex(w, "Unit")});
      m._MissionProperties.push_back(std::move(prop));
    }
    t.push_back(std::move(m));
  }
}

void ReadMissionIcons(const std::string& dir, MissionIcon& t) {
  TableFile f(dir, "MissionIcon.json");
  for (const TableRow& r : f.Rows())
    t.rows.push_back({r.Enum<MissionEnums::MissionId>("MissionId", Names::Mission), r.Text("Icon")});
}

void ReadBonuses(const std::string& dir, const char* name, BonusData& t) {
  TableFile f(dir, name);
  f.RequireRows("bonus kinds are drawn from its rows");
  for (const TableRow& r : f.Rows())
    t._BonusProperties.push_back({r.Enum<BonusEnums::BonusId>("BonusId", Names::Bonus),
                                  r.IntIn("quantity", 0, 1000000000), r.Text("Icon"), Weight(r, "Percents")});
}

void ReadWheel(const std::string& dir, WheelLuckyData& t) {
  TableFile f(dir, "WheelLuckyData.json");
  f.RequireRows("wheel rewards are drawn from its rows");
  for (const TableRow& r : f.Rows())
    t._WheelLuckyProperties.push_back({r.Enum<RewardEnums::RewardId>("Id", Names::Reward),
                                       r.IntIn("Quantity", 0, 1000000000), Weight(r, "Percent"), r.Text("Icon")});
}

void ReadOffline(const std::string& dir, OfflineData& t) {
  TableFile f(dir, "OfflineData.json");
  f.RequireRows("the offline share always takes one of its rows");
  for (const TableRow& r : f.Rows())
    t.rows.push_back({r.IntIn("Min_Time", 0, 100000), r.IntIn("Max_time", 0, 100000), r.IntIn("PercentProfit", 0, 10000)});
}

void ReadShares(const std::string& dir, ShareData& t) {
  TableFile f(dir, "ShareData.json");
  for (const TableRow& r : f.Rows())
    t.rows.push_back({ItemLevel(r, "ItemLevel"), r.Double("ValueReward"), UnitIndex(r, "UnitReward")});
}

void ReadLanguageIcons(const std::string& dir, LanguageIcon& t) {
  TableFile f(dir, "LanguageIcon.json");
  for (const TableRow& r : f.Rows())
    t.rows.push_back({r.Enum<LanguageEnums::LanguageId>("Id", Names::Language), r.Text("Icon")});
}

void ReadBoxes(const std::string& dir, BoxData& t) {
  TableFile f(dir, "BoxData.json");
  for (const TableRow& r : f.Rows()) t.rows.push_back({r.Enum<BoxEnums::BoxId>("BoxId", Names::Box), r.Text("Icon")});
}

void ReadColors(const std::string& dir, ColorData& t) {
  TableFile f(dir, "ColorData.json");
  for (const TableRow& r : f.Rows()) {
    const auto channels = r.Rows("Color");
    if (channels.size() != 4) r.Fail("Color", "expected [r, g, b, a]");
    float c[4];
    for (size_t i = 0; i < 4; ++i) {
      const auto& v = channels[i].Value();
      if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1) r.Fail("Color", "channels are numbers from 0 to 1");
      c[i] = v.get<float>();
    }
    t._ColorProperties.push_back({r.Int("Level"), engine::Color{c[0], c[1], c[2], c[3]}});
  }
}

}  // namespace

const std::vector<std::string>& GameTables::FileNames() {
  static const std::vector<std::string> names = {
      "CurrencyImage.json",   "ItemNodeGroupData.json", "GridNodeData.json",     "ItemMoving.json",
      "ItemNodeIdleImage.json", "EquipmentData.json",   "EquipmentIconData.json", "EquipmentImage.json",
      "MultiRewardData.json", "ItemShopDetail.json",    "ItemDiamondPrices.json", "BoostData.json",
      "NumberIcon.json",      "RewardLevelup.json",     "LevelData.json",        "BulletsData.json",
      "WeaponData.json",      "EnemyData.json",         "WaveEnemyDataGroup.json", "Unit.json",
      "RandomReward.json",    "RandomTouchBox.json",    "RewardIcon.json",       "DailyQuest.json",
      "MissionData.json",     "MissionIcon.json",       "BonusData.json",        "CurrencyData.json",
      "WheelLuckyData.json",  "OfflineData.json",       "ShareData.json",        "LanguageIcon.json",
      "BoxData.json",         "ColorData.json",
  };
  return names;
}

std::string GameTables::DefaultDirectory() { return std::string(TM_ASSETS_DIR) + "/tables"; }

GameTables GameTables::Read(const std::string& dir) {
  GameTables t;
  ReadCurrencyImage(dir, t.CurrencyImage);
  ReadItems(dir, t.ItemNodeGroupData);
  ReadGridNodes(dir, t.GridNodeData);
  ReadItemImages(dir, "ItemMoving.json", t.ItemMoving);
  ReadItemImages(dir, "ItemNodeIdleImage.json", t.ItemNodeIdleImage);
  ReadEquipments(dir, t.EquipmentData);
  ReadEquipmentImages(dir, "EquipmentIconData.json", t.EquipmentIconData);
  ReadEquipmentImages(dir, "EquipmentImage.json", t.EquipmentImage);
  ReadMultiReward(dir, t.MultiRewardData);
  ReadShopDetails(dir, t.ItemShopDetail);
  ReadDiamondPrices(dir, t.ItemDiamondPrices);
  ReadBoosts(dir, t.BoostData);
  ReadNumberIcons(dir, t.NumberIcon);
  ReadLevelRewards(dir, t.RewardLevelup);
  ReadLevels(dir, t.LevelData);
  ReadBullets(dir, t.BulletsData);
  ReadWeapons(dir, t.WeaponData);
  ReadEnemy(dir, t.EnemyData);
  ReadWaves(dir, t.WaveEnemyDataGroup);
  ReadUnits(dir, t.Unit);
  ReadRandomRewards(dir, "RandomReward.json", t.RandomReward);
  ReadRandomRewards(dir, "RandomTouchBox.json", t.RandomTouchBox);
  ReadRewardIcons(dir, t.RewardIcon);
  ReadMissions(dir, "DailyQuest.json", t.DailyQuest);
  ReadMissions(dir, "MissionData.json", t.MissionData);
  ReadMissionIcons(dir, t.MissionIcon);
  ReadBonuses(dir, "BonusData.json", t.BonusData);
  ReadBonuses(dir, "CurrencyData.json", t.CurrencyData);
  ReadWheel(dir, t.WheelLuckyData);
  ReadOffline(dir, t.OfflineData);
  ReadShares(dir, t.ShareData);
  ReadLanguageIcons(dir, t.LanguageIcon);
  ReadBoxes(dir, t.BoxData);
  ReadColors(dir, t.ColorData);
  return t;
}

GameTables& GameTables::Instance() {
  static GameTables tables;
  return tables;
}

void GameTables::Load(const std::string& directory) {
  GameTables read = Read(directory);
  Instance() = std::move(read);
  loaded_ = true;
}

const GameTables& GameTables::Get() {
  if (!loaded_) throw std::logic_error("the configuration tables are read before GameTables::Load");
  return Instance();
}

void GameTables::ResetForTests() {
  Instance() = GameTables{};
  loaded_ = false;
}
