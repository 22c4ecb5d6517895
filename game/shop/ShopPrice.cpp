/*
 * Computes what shop purchases cost and the discounts that lower it. Grown derives a price from
 * its base for a given count, while GrowOnce moves an existing price one step on; both finish with
 * Helper::FixUnit.
 */
#include "game/shop/ShopPrice.h"

#include <cmath>
#include <stdexcept>

#include "data/save/PlayerData.h"
#include "data/tables/GameTables.h"
#include "game/number/Helper.h"

namespace {

// Turns percent per level into a fraction: an UpgradeValue of 2 at level 5 gives 0.1. Unloaded
// tables, a missing record or level 0 mean no discount.
double DiscountOf(EquipmentEnums::AbilityId id) {
  if (!GameTables::IsLoaded()) return 0;
  const EquipmentData* e = GameTables::Get().EquipmentData.GetData(id);
  const int level = ShopPrice::AbilityLevel(id);
  if (!e || level <= 0) return 0;
  return static_cast<double>(e->UpgradeValue) * level / 100.0;
}

}  // namespace

int ShopPrice::AbilityLevel(EquipmentEnums::AbilityId id) {
  try {
    return PlayerData::GetEquipmentUpgrade(id);
  } catch (const std::out_of_range&) {
    return 0;
  }
}

double ShopPrice::DiscountBuy() { return DiscountOf(EquipmentEnums::AbilityId::DiscountBuy); }
double ShopPrice::DiscountUpgrade() { return DiscountOf(EquipmentEnums::AbilityId::DiscountUpgradeItems); }

void ShopPrice::Grown(double base, int unit, double discount, double coefficient, int count, double& value,
                      int& value_unit) {
  // For example, base 100, discount 0.1, coefficient 1.5 and count 2 give 100 x 0.9 x 2.25 = 202.5
  // before the unit is fixed.
  value = base * (1.0 - discount) * std::pow(coefficient, count);
  value_unit = unit;
  Helper::FixUnit(value, value_unit);
}

void ShopPrice::GrowOnce(double& value, int& unit, double coefficient) {
  value *= coefficient;
  Helper::FixUnit(value, unit);
}

void ShopPrice::Ability(const EquipmentData& data, int level, double& value, int& unit) {
  Grown(data.Price, data.PriceUnit, 0, data.PriceCoefficient, level, value, unit);
}
