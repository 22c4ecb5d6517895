/*
 * Turns a bullet's table values, the weapon level and the equipment bonuses into one hit. Both
 * rolls are drawn on every call, critical or not, so each hit takes the same number of draws from
 * the stream.
 */
#include "game/combat/DamageFormula.h"

#include <cmath>

#include "data/save/Contains.h"
#include "game/number/Helper.h"

float DamageFormula::UnitDraw(engine::Random& random) {
  constexpr int kSteps = 1 << 24;  // every value exact in single precision, 1 never drawn
  return static_cast<float>(random.range(0, kSteps)) / static_cast<float>(kSteps);
}

DamageFormula::Equipment DamageFormula::SharedEquipment() {
  return {Contains::EquipmentPercentIncreaseDamage, Contains::EquipmentPercentIncreaseCritRate,
          Contains::EquipmentPercentIncreaseCritAmount};
}

HitDamage DamageFormula::Compute(const BulletsData& bullet, int level_weapon, const Equipment& equipment,
                                 engine::Random& random) {
  HitDamage hit;
  hit.damage = static_cast<double>(bullet.Damage);
  hit.unit = bullet.DamageUnit;
  // Level 0 leaves the base as it is. Damage 100 with coefficient 1.5 at level 2 gives 225, and an
  // equipment bonus of 0.2 makes it 270.
  hit.damage *= std::pow(static_cast<double>(bullet.DamageCoefficient), static_cast<double>(level_weapon));
  hit.damage += hit.damage * equipment.damage;

  const float r = UnitDraw(random);
  // The bonus scales the chance: 0.1 with a bonus of 0.5 gives 0.15, not 0.6.
  const float chance = bullet.CritChange + bullet.CritChange * equipment.crit_rate;
  if (r < chance) {
    hit.damage *= bullet.CritAmount + bullet.CritAmount * equipment.crit_amount;
    hit.critical = true;
  }
  Helper::FixUnit(hit.damage, hit.unit);

  const float miss = UnitDraw(random) * bullet.DamageMissRange;
  hit.damage *= 1.0f - miss;
  Helper::FixNumber(hit.damage, hit.unit);
  return hit;
}
