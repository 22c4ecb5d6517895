/*
 * Loads the JSON configuration tables into one shared GameTables object. Load calls Read, which
 * walks the Readers list; a reader opens its file through TableFile, checks the fields row by row
 * and appends typed rows to its own table. Bad input ends in Fail on the row or the file, so it
 * shows at load rather than during play. Only after the whole set has been read does Load move it
 * into the static Instance and set loaded_, and Get refuses to hand the tables out before that.
 */
#include "data/tables/GameTables.h"

#include <fmt/format.h>

#include <set>
#include <stdexcept>

#include "data/constants/GameConfig.h"
#include "data/tables/TableEnumNames.h"
#include "data/tables/TableFile.h"
#include "data/tables/WaveLayoutCheck.h"

using Names = TableEnumNames;
using PoolId = PoolEnums::PoolId;

namespace {

// Bounds the level fields and sets how many rows the per-level tables need. The pool ranges in
// ReadItems and ReadBullets are spelled out by name, so they do not follow a change of this value.
constexpr int kMaxItemLevel = GameConfig::TotalItem;
constexpr int kBigUnit = 1000;  // far beyond any amount the economy reaches

// Accepts a pool name whose enum value lies in first to last or in an optional second run, for
// kinds that do not form one block in the enum. With the default arguments the second run covers
// only the value -1.
PoolId PoolKind(const TableRow& row, const char* field, PoolId first, PoolId last, int run2First = -1,
                int run2Last = -1) {
  const std::string name = row.Text(field);
  const auto id = PoolEnums::FindByName(name);
  // Control must not come back from Fail, because *id is read right after.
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
// An amount is a float plus a unit counting powers of 1,000, so 2.5 with unit 2 stands for
// 2,500,000.
int UnitIndex(const TableRow& row, const char* field) { return row.IntIn(field, 0, kBigUnit); }
// The upper bound lies just below the largest float, about 3.4e38.
float NonNegative(const TableRow& row, const char* field) { return row.FloatIn(field, 0, 3.0e38f); }
float Positive(const TableRow& row, const char* field) {
  const float v = row.Float(field);
  // Written as a negated test so that NaN is refused along with zero and negative numbers.
  if (!(v > 0)) row.Fail(field, fmt::format("{} must be above 0", v));
  return v;
}
int Weight(const TableRow& row, const char* field) { return row.IntIn(field, 0, 1000000); }

// Each item level 1..30 exactly once.
template <class Row>
void RequireEveryItemLevel(const TableFile& file, const std::vector<Row>& rows, int Row::*level) {
  // The member pointer lets item, bullet and weapon rows share this check. It needs rows to run
  // parallel to file.Rows(), one entry per file row in the same order, because the index picks the
  // row that is blamed.
  std::set<int> seen;
  for (size_t i = 0; i < rows.size(); ++i) {
    // With levels 1, 2, 2 the third insert reports false, and row index 2 of the file gets the
    // message.
    if (!seen.insert(rows[i].*level).second)
      file.Rows()[i].Fail("Level", fmt::format("item level {} appears twice", rows[i].*level));
  }
  // Finds gaps, lowest level first. Since the readers limit Level to 1 to kMaxItemLevel and
  // duplicates are refused above, a table that passes has exactly kMaxItemLevel rows.
  for (int l = 1; l <= kMaxItemLevel; ++l)
    if (!seen.count(l)) file.Fail(fmt::format("no row for item level {}", l));
}

// The braces fill the row struct by position, here and in the other readers that push a braced
// list. Reordering the struct's fields would put values in the wrong place, or fail to compile
// where the types differ. The values are read left to right, so the first bad field in that order
// is the one reported.
void ReadCurrencyImage(const std::string& dir, const char* name, CurrencyImage& t) {
  TableFile f(dir, name);
  for (const TableRow& r : f.Rows())
    t.rows.push_back({r.Enum<CurrencyEnums::CurrencyId>("CurrencyId", Names::Currency), r.Text("IconCurrency")});
}

// Fills the item table one field at a time, then checks the levels as a set; the set check has to
// wait until the last row is in.
void ReadItems(const std::string& dir, const char* name, ItemNodeGroupData& t) {
  TableFile f(dir, name);
  for (const TableRow& r : f.Rows()) {
    ItemNodeData d;
    d.ItemPoolId = PoolKind(r, "ItemPoolId", PoolId::Item_1, PoolId::Item_30);
    d.Level = ItemLevel(r, "Level");
    d.PerCircleTime = Positive(r, "PerCircleTime");
    d.ProfitPerSec = NonNegative(r, "ProfitPerSec");
    d.ProfitPerSecUnit = UnitIndex(r, "ProfitPerSecUnit");
    // The limit of one billion, used for many whole-number fields here, fits in a 32-bit int,
    // whose maximum is 2,147,483,647.
    d.Exp = r.IntIn("Exp", 0, 1000000000);
    d.Prices = NonNegative(r, "Prices");
    d.PricesUnit = UnitIndex(r, "PricesUnit");
    d.PricesUpgrade = NonNegative(r, "PricesUpgrade");
    d.PricesUnitUpgrade = UnitIndex(r, "PricesUnitUpgrade");
    d.PricesCoefficient = Positive(r, "PricesCoefficient");
    d.PriceUpgradeCoefficient = Positive(r, "PriceUpgradeCoefficient");
    d.ProfitPerUpgradeCoefficient = Positive(r, "ProfitPerUpgradeCoefficient");
    // Held to the item level range, just like Level.
    d.BuyFromLevel = ItemLevel(r, "BuyFromLevel");
    t._ItemNodeDatas.push_back(d);
  }
  RequireEveryItemLevel(f, t._ItemNodeDatas, &ItemNodeData::Level);
}

// Level is taken without a range, and no minimum number of rows is asked for, so tables of this
// kind may be empty as far as this reader is concerned.
void ReadGridNodes(const std::string& dir, const char* name, GridNodeData& t) {
  TableFile f(dir, name);
  for (const TableRow& r : f.Rows())
    t.rows.push_back({r.Enum<CurrencyEnums::CurrencyId>("CurrencyId", Names::Currency), r.Int("Level"),
                      NonNegative(r, "Price"), UnitIndex(r, "PriceUnit")});
}

// Serves both ItemMoving.json and ItemNodeIdleImage.json, which share a row layout and differ only
// in the table they fill.
void ReadItemImages(const std::string& dir, const char* name, ItemNodeImage& t) {
  TableFile f(dir, name);
  for (const TableRow& r : f.Rows()) t.rows.push_back({r.Int("Level"), r.Text("Icon")});
}

// Shared by the equipment list and the single multi-reward row, so a change to these fields or
// their limits affects both files.
EquipmentData ReadEquipment(const TableRow& r) {
  EquipmentData e;
  e.AbilityId = r.Enum<EquipmentEnums::AbilityId>("AbilityId", Names::Ability);
  e.CurrencyId = r.Enum<CurrencyEnums::CurrencyId>("CurrencyId", Names::Currency);
  e.UpgradeValue = r.Float("UpgradeValue");
  e.Price = NonNegative(r, "Price");
  e.PriceUnit = UnitIndex(r, "PriceUnit");
  e.PriceCoefficient = Positive(r, "PriceCoefficient");
  e.UpgradeFromLevel = r.Int("UpgradeFromLevel");
  // Read without a range because 0 or less is a legal value that means no maximum.
  e.MaxLevel = r.Int("MaxLevel");
  return e;
}

// File order is kept and matters: EquipmentGroupData::GetData(int) exposes it as the index.
void ReadEquipments(const std::string& dir, const char* name, EquipmentGroupData& t) {
  TableFile f(dir, name);
  for (const TableRow& r : f.Rows()) t._EquipmentData.push_back(ReadEquipment(r));
}

void ReadEquipmentImages(const std::string& dir, const char* name, EquipmentImage& t) {
  TableFile f(dir, name);
  for (const TableRow& r : f.Rows())
    t.rows.push_back({r.Enum<EquipmentEnums::AbilityId>("id", Names::Ability), r.Text("Texture")});
}

void ReadMultiReward(const std::string& dir, const char* name, EquipmentData& t) {
  TableFile f(dir, name);
  // Must come before the access below, which takes row 0 without looking at the row count.
  f.RequireOneRow();
  t = ReadEquipment(f.Rows()[0]);
}

void ReadShopDetails(const std::string& dir, const char* name, ItemShopDetail& t) {
  TableFile f(dir, name);
  // The clamp rule has no row to return from an empty table, so emptiness is refused at load
  // instead of at the first lookup.
  f.RequireRows("the shop looks item levels up with the clamp rule");
  for (const TableRow& r : f.Rows())
    t.rows.push_back({r.Int("Level"), r.FloatIn("Speed", 0, 1), r.FloatIn("Earning", 0, 1), r.FloatIn("Damage", 0, 1)});
}

void ReadDiamondPrices(const std::string& dir, const char* name, ItemDiamondPrices& t) {
  TableFile f(dir, name);
  for (const TableRow& r : f.Rows()) t.rows.push_back({r.Int("Level"), r.IntIn("Price", 0, 1000000000)});
}

// BoostData::GetBoost picks a row by position, so the order in the file is the order callers see.
void ReadBoosts(const std::string& dir, const char* name, BoostData& t) {
  TableFile f(dir, name);
  for (const TableRow& r : f.Rows())
    t.rows.push_back({r.Enum<BoostData::TimeJumpId>("time_jump_id", Names::TimeJump), r.Text("icon"),
                      r.IntIn("price_diamonds", 0, 1000000000)});
}

void ReadNumberIcons(const std::string& dir, const char* name, NumberIcon& t) {
  TableFile f(dir, name);
  for (const TableRow& r : f.Rows()) t.rows.push_back({r.Int("id"), r.Text("icon")});
}

void ReadLevelRewards(const std::string& dir, const char* name, RewardLevelup& t) {
  TableFile f(dir, name);
  // The fallback is by position, so the order of the rows counts: whichever row the file puts last
  // serves as the fallback.
  f.RequireRows("level-up rewards fall back on the last row");
  for (const TableRow& r : f.Rows())
    t.rows.push_back({r.Int("Level"), r.IntIn("diamond_reward", 0, 1000000000), NonNegative(r, "coins_reward"),
                      UnitIndex(r, "coins_unit_reward")});
}

// LevelUpExp may reach two billion, which still fits in a 32-bit int; MaxItem is held to 0 to
// 1000.
void ReadLevels(const std::string& dir, const char* name, LevelData& t) {
  TableFile f(dir, name);
  f.RequireRows("player levels are looked up with the clamp and last rules");
  for (const TableRow& r : f.Rows())
    t.rows.push_back({r.Int("Level"), r.IntIn("LevelUpExp", 0, 2000000000), r.IntIn("MaxItem", 0, 1000)});
}

void ReadBullets(const std::string& dir, const char* name, BulletDataGroup& t) {
  TableFile f(dir, name);
  for (const TableRow& r : f.Rows()) {
    BulletsData b;
    // Bullet_1 is given as a run of its own and Bullet_2 to Bullet_30 as the second, so the two
    // need not be neighbours in the enum. A name outside both is reported as not one of Bullet_1
    // to Bullet_30.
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
  // Runs even though GetBullets clamps: clamping would hide a missing level by returning a
  // different row.
  RequireEveryItemLevel(f, t.BulletsProperties, &BulletsData::Level);
}

// NumberBullets starts at 1, so a weapon row without bullets is refused, and the level check then
// makes sure that no item level lacks a weapon.
void ReadWeapons(const std::string& dir, const char* name, WeaponData& t) {
  TableFile f(dir, name);
  for (const TableRow& r : f.Rows())
    t.rows.push_back({ItemLevel(r, "Level"), Positive(r, "FireRate"), r.IntIn("NumberBullets", 1, 100)});
  RequireEveryItemLevel(f, t.rows, &WeaponData::WeaponProperty::Level);
}

void ReadEnemy(const std::string& dir, const char* name, EnemyData& t) {
  TableFile f(dir, name);
  // The enemy is a single struct rather than a list, so exactly one row is required before row 0
  // is taken.
  f.RequireOneRow();
  const TableRow& r = f.Rows()[0];
  t.EnemyId = r.Enum<EnemyEnums::EnemyId>("EnemyId", Names::Enemy);
  t.GoldDrop = NonNegative(r, "GoldDrop");
  t.GoldDropUnit = UnitIndex(r, "GoldDropUnit");
  t.Hp = NonNegative(r, "Hp");
  t.HpUnit = UnitIndex(r, "HpUnit");
  t.SpeedMoving = Positive(r, "SpeedMoving");
  // Zero is accepted for both enemy coefficients, unlike the item coefficients, which must be
  // above 0.
  t.HpCoefficient = NonNegative(r, "HpCoefficient");
  t.GoldCoefficient = NonNegative(r, "GoldCoefficient");
}

// Reads two levels: a file row is one wave level, and its wave_properties array holds the waves.
// Both levels must have entries, because both are searched with the clamp rule.
void ReadWaves(const std::string& dir, const char* name, WaveEnemyDataGroup& t) {
  TableFile f(dir, name);
  f.RequireRows("wave levels are looked up with the clamp rule");
  for (const TableRow& r : f.Rows()) {
    WaveEnemyData w;
    w.WaveLevel = r.IntIn("WaveLevel", 1, 10000);
    w.MaxEnemyOnScreen = r.IntIn("MaxEnemyOnScreen", 1, 1000);
    const auto rows = r.Rows("wave_properties");
    // RequireRows covers only the outer list, so the nested one is tested for each wave level.
    if (rows.empty()) r.Fail("wave_properties", "no waves, but waves are looked up with the clamp rule");
    for (const TableRow& p : rows)
      w.wave_properties.push_back({p.Int("WaveIndex"), p.Enum<EnemyEnums::EnemyId>("EnemyId", Names::Enemy),
                                   p.IntIn("EnemyAmount", 0, 1000000), p.Bool("IsIncreaseEachLevelRound")});
    t.WaveEnemyData.push_back(std::move(w));
  }
  // Runs last because it looks at the whole group. problem->object is used as a file row index,
  // which holds because the loop adds exactly one entry per row and skips none.
  if (auto problem = WaveLayoutCheck::Find(t)) f.Rows()[problem->object].Fail("wave_properties", problem->what);
}

void ReadUnits(const std::string& dir, const char* name, Unit& t) {
  TableFile f(dir, name);
  // Clamping to the last row needs a last row to exist.
  f.RequireRows("unit texts are clamped to the last row");
  for (const TableRow& r : f.Rows()) t.rows.push_back({r.Int("Id"), r.Text("Extension")});
}

// Fills RandomReward and RandomTouchBox alike. A row has a level and a nested list of item levels
// with their draw weights; a weight of 0 is accepted.
void ReadRandomRewards(const std::string& dir, const char* name, RandomReward& t) {
  TableFile f(dir, name);
  for (const TableRow& r : f.Rows()) {
    RandomReward::RandomRewardProperty p;
    p.Level = r.Int("Level");
    for (const TableRow& d : r.Rows("Details")) p.Details.push_back({ItemLevel(d, "ItemLevel"), Weight(d, "Percent")});
    t.rows.push_back(std::move(p));
  }
}

void ReadRewardIcons(const std::string& dir, const char* name, RewardIcon& t) {
  TableFile f(dir, name);
  for (const TableRow& r : f.Rows()) t.rows.push_back({r.Enum<RewardEnums::RewardId>("Id", Names::Reward), r.Text("Icon")});
}

// Reads three nested levels: missions, their properties per level, and the rewards of a property.
// An inner object is completed before it is moved into its parent. DailyQuest.json and
// MissionData.json both use this layout.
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
      // A reward's Value and Unit are read as separate fields, with the unit held to the same
      // range as for the other amounts.
      for (const TableRow& w : p.Rows("_MissionReward"))
        prop._MissionReward.push_back(
            {w.Enum<RewardEnums::RewardId>("RewardId", Names::Reward), w.IntIn("Value", 0, 1000000000), UnitIndex(w, "Unit")});
      m._MissionProperties.push_back(std::move(prop));
    }
    t.push_back(std::move(m));
  }
}

void ReadMissionIcons(const std::string& dir, const char* name, MissionIcon& t) {
  TableFile f(dir, name);
  for (const TableRow& r : f.Rows())
    t.rows.push_back({r.Enum<MissionEnums::MissionId>("MissionId", Names::Mission), r.Text("Icon")});
}

void ReadBonuses(const std::string& dir, const char* name, BonusData& t) {
  TableFile f(dir, name);
  // BonusData::GetRandomBonus draws from these rows and GetQuantity falls back on a random one, so
  // both need at least one row. CurrencyData.json goes through this reader too and has to meet the
  // same demand.
  f.RequireRows("bonus kinds are drawn from its rows");
  for (const TableRow& r : f.Rows())
    t._BonusProperties.push_back({r.Enum<BonusEnums::BonusId>("BonusId", Names::Bonus),
                                  r.IntIn("quantity", 0, 1000000000), r.Text("Icon"), Weight(r, "Percents")});
}

// Quantity and Percent are both whole numbers side by side in the braces, so swapping them would
// compile and go unnoticed.
void ReadWheel(const std::string& dir, const char* name, WheelLuckyData& t) {
  TableFile f(dir, name);
  f.RequireRows("wheel rewards are drawn from its rows");
  for (const TableRow& r : f.Rows())
    t._WheelLuckyProperties.push_back({r.Enum<RewardEnums::RewardId>("Id", Names::Reward),
                                       r.IntIn("Quantity", 0, 1000000000), Weight(r, "Percent"), r.Text("Icon")});
}

void ReadOffline(const std::string& dir, const char* name, OfflineData& t) {
  TableFile f(dir, name);
  // With no rows there would be no share to choose, so an empty file is refused.
  f.RequireRows("the offline share always takes one of its rows");
  for (const TableRow& r : f.Rows())
    t.rows.push_back({r.IntIn("Min_Time", 0, 100000), r.IntIn("Max_time", 0, 100000), r.IntIn("PercentProfit", 0, 10000)});
}

void ReadExchanges(const std::string& dir, const char* name, ExchangeData& t) {
  TableFile f(dir, name);
  f.RequireRows("the exchange screen shows at least one offer");
  // Seconds runs from 1 to 2,592,000, which is 30 days. Coca and MinPrice are read as float and
  // then widened, so they keep float precision: 0.1 arrives as about 0.1000000015. A MinPrice
  // above 0 is what makes an offer cost something for a player without profit.
  for (const TableRow& r : f.Rows())
    t.rows.push_back({r.IntIn("Seconds", 1, 86400 * 30), static_cast<double>(Positive(r, "Coca")),
                      static_cast<double>(Positive(r, "MinPrice")), UnitIndex(r, "MinPriceUnit")});
}

// ValueReward is read as a double with no range of its own, so unlike the float amounts it is not
// limited to 0 or more here.
void ReadShares(const std::string& dir, const char* name, ShareData& t) {
  TableFile f(dir, name);
  for (const TableRow& r : f.Rows())
    t.rows.push_back({ItemLevel(r, "ItemLevel"), r.Double("ValueReward"), UnitIndex(r, "UnitReward")});
}

void ReadLanguageIcons(const std::string& dir, const char* name, LanguageIcon& t) {
  TableFile f(dir, name);
  for (const TableRow& r : f.Rows())
    t.rows.push_back({r.Enum<LanguageEnums::LanguageId>("Id", Names::Language), r.Text("Icon")});
}

void ReadBoxes(const std::string& dir, const char* name, BoxData& t) {
  TableFile f(dir, name);
  for (const TableRow& r : f.Rows()) t.rows.push_back({r.Enum<BoxEnums::BoxId>("BoxId", Names::Box), r.Text("Icon")});
}

// A colour is a JSON array of four numbers, taken in the order red, green, blue, alpha.
void ReadColors(const std::string& dir, const char* name, ColorData& t) {
  TableFile f(dir, name);
  for (const TableRow& r : f.Rows()) {
    const auto channels = r.Rows("Color");
    // Must come before the loop, which indexes four channels without looking at the size.
    if (channels.size() != 4) r.Fail("Color", "expected [r, g, b, a]");
    float c[4];
    for (size_t i = 0; i < 4; ++i) {
      const auto& v = channels[i].Value();
      // The type test stands first, so get<double> is called only on a number and other types end
      // in the message below.
      if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1) r.Fail("Color", "channels are numbers from 0 to 1");
      c[i] = v.get<float>();
    }
    t._ColorProperties.push_back({r.Int("Level"), engine::Color{c[0], c[1], c[2], c[3]}});
  }
}

// Every table file and the reader that fills its part of GameTables, in load order.
struct TableReader {
  // Passed on to read and also listed by FileNames, so the name is written in one place.
  const char* file;
  // A plain function pointer, so the lambdas in the list cannot capture anything; directory, name
  // and target all come in as arguments.
  void (*read)(const std::string& dir, const char* file, GameTables& t);
};

const std::vector<TableReader>& Readers() {
  // The lambdas adapt readers with different table types to one signature, which is how a reader
  // can serve several files. A new table needs a GameTables member, a reader and an entry here;
  // Read and FileNames then pick it up from the list.
  static const std::vector<TableReader> readers = {
    {"CurrencyImage.json", [](const std::string& d, const char* n, GameTables& t) { ReadCurrencyImage(d, n, t.CurrencyImage); }},
    {"ItemNodeGroupData.json", [](const std::string& d, const char* n, GameTables& t) { ReadItems(d, n, t.ItemNodeGroupData); }},
    {"GridNodeData.json", [](const std::string& d, const char* n, GameTables& t) { ReadGridNodes(d, n, t.GridNodeData); }},
    {"ItemMoving.json", [](const std::string& d, const char* n, GameTables& t) { ReadItemImages(d, n, t.ItemMoving); }},
    {"ItemNodeIdleImage.json", [](const std::string& d, const char* n, GameTables& t) { ReadItemImages(d, n, t.ItemNodeIdleImage); }},
    {"EquipmentData.json", [](const std::string& d, const char* n, GameTables& t) { ReadEquipments(d, n, t.EquipmentData); }},
    {"EquipmentIconData.json", [](const std::string& d, const char* n, GameTables& t) { ReadEquipmentImages(d, n, t.EquipmentIconData); }},
    {"EquipmentImage.json", [](const std::string& d, const char* n, GameTables& t) { ReadEquipmentImages(d, n, t.EquipmentImage); }},
    {"MultiRewardData.json", [](const std::string& d, const char* n, GameTables& t) { ReadMultiReward(d, n, t.MultiRewardData); }},
    {"ItemShopDetail.json", [](const std::string& d, const char* n, GameTables& t) { ReadShopDetails(d, n, t.ItemShopDetail); }},
    {"ItemDiamondPrices.json", [](const std::string& d, const char* n, GameTables& t) { ReadDiamondPrices(d, n, t.ItemDiamondPrices); }},
    {"BoostData.json", [](const std::string& d, const char* n, GameTables& t) { ReadBoosts(d, n, t.BoostData); }},
    {"NumberIcon.json", [](const std::string& d, const char* n, GameTables& t) { ReadNumberIcons(d, n, t.NumberIcon); }},
    {"RewardLevelup.json", [](const std::string& d, const char* n, GameTables& t) { ReadLevelRewards(d, n, t.RewardLevelup); }},
    {"LevelData.json", [](const std::string& d, const char* n, GameTables& t) { ReadLevels(d, n, t.LevelData); }},
    {"BulletsData.json", [](const std::string& d, const char* n, GameTables& t) { ReadBullets(d, n, t.BulletsData); }},
    {"WeaponData.json", [](const std::string& d, const char* n, GameTables& t) { ReadWeapons(d, n, t.WeaponData); }},
    {"EnemyData.json", [](const std::string& d, const char* n, GameTables& t) { ReadEnemy(d, n, t.EnemyData); }},
    {"WaveEnemyDataGroup.json", [](const std::string& d, const char* n, GameTables& t) { ReadWaves(d, n, t.WaveEnemyDataGroup); }},
    {"Unit.json", [](const std::string& d, const char* n, GameTables& t) { ReadUnits(d, n, t.Unit); }},
    {"RandomReward.json", [](const std::string& d, const char* n, GameTables& t) { ReadRandomRewards(d, n, t.RandomReward); }},
    {"RandomTouchBox.json", [](const std::string& d, const char* n, GameTables& t) { ReadRandomRewards(d, n, t.RandomTouchBox); }},
    {"RewardIcon.json", [](const std::string& d, const char* n, GameTables& t) { ReadRewardIcons(d, n, t.RewardIcon); }},
    {"DailyQuest.json", [](const std::string& d, const char* n, GameTables& t) { ReadMissions(d, n, t.DailyQuest); }},
    {"MissionData.json", [](const std::string& d, const char* n, GameTables& t) { ReadMissions(d, n, t.MissionData); }},
    {"MissionIcon.json", [](const std::string& d, const char* n, GameTables& t) { ReadMissionIcons(d, n, t.MissionIcon); }},
    {"BonusData.json", [](const std::string& d, const char* n, GameTables& t) { ReadBonuses(d, n, t.BonusData); }},
    {"CurrencyData.json", [](const std::string& d, const char* n, GameTables& t) { ReadBonuses(d, n, t.CurrencyData); }},
    {"WheelLuckyData.json", [](const std::string& d, const char* n, GameTables& t) { ReadWheel(d, n, t.WheelLuckyData); }},
    {"OfflineData.json", [](const std::string& d, const char* n, GameTables& t) { ReadOffline(d, n, t.OfflineData); }},
    {"ShareData.json", [](const std::string& d, const char* n, GameTables& t) { ReadShares(d, n, t.ShareData); }},
    {"LanguageIcon.json", [](const std::string& d, const char* n, GameTables& t) { ReadLanguageIcons(d, n, t.LanguageIcon); }},
    {"BoxData.json", [](const std::string& d, const char* n, GameTables& t) { ReadBoxes(d, n, t.BoxData); }},
    {"ColorData.json", [](const std::string& d, const char* n, GameTables& t) { ReadColors(d, n, t.ColorData); }},
    {"ExchangeData.json", [](const std::string& d, const char* n, GameTables& t) { ReadExchanges(d, n, t.ExchangeData); }},
  };
  return readers;
}

}  // namespace

const std::vector<std::string>& GameTables::FileNames() {
  // Built once, on the first call, by running the lambda in place; later calls return the same
  // vector.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const TableReader& r : Readers()) out.emplace_back(r.file);
    return out;
  }();
  return names;
}

std::string GameTables::DefaultDirectory() { return std::string(TM_ASSETS_DIR) + "/tables"; }

// Works on a local object and leaves the shared one alone, so a directory can be read without
// changing what Get returns.
GameTables GameTables::Read(const std::string& dir) {
  GameTables t;
  for (const TableReader& r : Readers()) r.read(dir, r.file, t);
  return t;
}

// The object is created on first use and keeps its address for the rest of the run. Load and
// ResetForTests assign into it, so references to whole tables, such as those in GameData, stay
// bound to it.
GameTables& GameTables::Instance() {
  static GameTables tables;
  return tables;
}

void GameTables::Load(const std::string& directory) {
  // Read into a local first: if a file makes Read throw, the tables and loaded_ stay as they were.
  GameTables read = Read(directory);
  // A second Load replaces the rows under existing references. Pointers to single rows, such as
  // those from EquipmentGroupData::GetData, do not survive it and must be fetched again.
  Instance() = std::move(read);
  loaded_ = true;
}

// The check turns a wrong start order into an exception; without it an early caller would work
// with empty tables.
const GameTables& GameTables::Get() {
  if (!loaded_) throw std::logic_error("the configuration tables are read before GameTables::Load");
  return Instance();
}

void GameTables::ResetForTests() {
  // References taken earlier now see empty tables, while a new call to Get throws until Load has
  // run again.
  Instance() = GameTables{};
  loaded_ = false;
}
