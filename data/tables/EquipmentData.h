#pragma once
// One ability of the equipment shop.
#include "data/enums/CurrencyEnums.h"
#include "data/enums/EquipmentEnums.h"

struct EquipmentData {
  EquipmentEnums::AbilityId AbilityId = EquipmentEnums::AbilityId::None;
  CurrencyEnums::CurrencyId CurrencyId = CurrencyEnums::CurrencyId::Cash;
  float UpgradeValue = 0;  // percent gained per level
  float Price = 0;
  int PriceUnit = 0;
  float PriceCoefficient = 1;
  int UpgradeFromLevel = 1;  // player level needed
  int MaxLevel = 0;          // 0 or less: no maximum
};
