#include "data/tables/GameData.h"

#include "data/save/PlayerData.h"

float GameData::GetEquipmentPercents(EquipmentEnums::AbilityId id) const {
  const ::EquipmentData* e = EquipmentData.GetData(id);
  if (!e) return 0;
  return e->UpgradeValue * static_cast<float>(PlayerData::GetEquipmentUpgrade(id));
}

void GameData::GetProfit(EquipmentEnums::AbilityId id, double& value, int& unit) const {
  value = GetEquipmentPercents(id);
  unit = 0;
  while (value > 1000000.0) {
    value /= 1000.0;
    ++unit;
  }
}
