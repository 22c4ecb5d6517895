#pragma once
// The shop's price model: base prices less the discount abilities, grown
// geometrically with the purchases made, in the upper big-number form.
#include "data/tables/EquipmentData.h"

class ShopPrice {
 public:
  // Fractions 0..1 from the discount abilities' levels (0 at level 0).
  static double DiscountBuy();
  static double DiscountUpgrade();
  // base x (1 - discount) x coefficient ^ count at `unit`, normalised.
  static void Grown(double base, int unit, double discount, double coefficient, int count, double& value,
                    int& value_unit);
  // One more purchase: the price times its coefficient, normalised again.
  static void GrowOnce(double& value, int& unit, double coefficient);
  // An ability's price at a level.
  static void Ability(const EquipmentData& data, int level, double& value, int& unit);
  // The ability's level as saved (0 for an id outside the saved list).
  static int AbilityLevel(EquipmentEnums::AbilityId id);
};
