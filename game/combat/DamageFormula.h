#pragma once
// The damage of one bullet hit: base damage grown by the item's upgrades,
// the equipment bonus, a critical roll and a miss roll. The result is a big
// number in the lower form (value at least 1,000,000 whenever the unit is above 0).
#include "data/tables/BulletsData.h"
#include "engine/core/Random.h"

struct HitDamage {
  double damage = 0;
  int unit = 0;
  bool critical = false;
};

class DamageFormula {
 public:
  struct Equipment {
    float damage = 0;       // fraction added to the damage
    float crit_rate = 0;    // fraction added to the critical chance
    float crit_amount = 0;  // fraction added to the critical multiplier
  };

  // Draws twice from `random`: the critical roll, then the miss roll.
  static HitDamage Compute(const BulletsData& bullet, int level_weapon, const Equipment& equipment,
                           engine::Random& random);
  // Equipment from the shared factors.
  static Equipment SharedEquipment();
  // A uniform draw in [0, 1) in single precision.
  static float UnitDraw(engine::Random& random);
};
