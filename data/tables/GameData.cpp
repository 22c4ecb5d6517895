/*
 * Turns bought equipment levels into percent bonuses, stores three of them as fractions in
 * Contains, and scales a bonus into a value and unit.
 */
#include "data/tables/GameData.h"

#include "data/save/Contains.h"
#include "data/save/PlayerData.h"

float GameData::EquipmentPercents(const GameTables& tables, EquipmentEnums::AbilityId id) {
  const ::EquipmentData* e = tables.EquipmentData.GetData(id);
  if (!e) return 0;
  return e->UpgradeValue * static_cast<float>(PlayerData::GetEquipmentUpgrade(id));
}

void GameData::RefreshEquipmentFactors(const GameTables& tables) {
  using Id = EquipmentEnums::AbilityId;
  // An UpgradeValue of 5 at bought level 3 gives 15 percent, stored as 0.15.
  Contains::EquipmentPercentIncreaseDamage = EquipmentPercents(tables, Id::IncreaseDamage) / 100;
  Contains::EquipmentPercentIncreaseCritRate = EquipmentPercents(tables, Id::IncreaseCritRate) / 100;
  Contains::EquipmentPercentIncreaseCritAmount = EquipmentPercents(tables, Id::IncreaseCritAmount) / 100;
}

void GameData::GetProfit(EquipmentEnums::AbilityId id, double& value, int& unit) const {
  value = GetEquipmentPercents(id);
  unit = 0;
  // 2,500,000 becomes 2,500 with unit 1, while exactly 1,000,000 stays at unit 0.
  while (value > 1000000.0) {
    value /= 1000.0;
    ++unit;
  }
}
