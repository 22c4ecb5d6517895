/*
 * Checks the damage of single hits without building a scene. The table test puts a bullet, an
 * upgrade count and equipment bonuses through the formula 200 times per case and holds damage,
 * unit and crit count to what the case expects. A second test looks at the top end of the random
 * draw.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "game/combat/DamageFormula.h"

namespace {
BulletsData Bullet(float damage, int unit, float coefficient, float crit, float critAmount, float miss) {
  BulletsData b;
  b.Damage = damage;
  b.DamageUnit = unit;
  b.DamageCoefficient = coefficient;
  b.CritChange = crit;
  b.CritAmount = critAmount;
  b.DamageMissRange = miss;
  return b;
}
}  // namespace

TEST(DamageFormula, StepByStep) {
  // Where low equals high the result is exact. The crit bonus scales the crit amount: 10 x 2 x 1.5
  // = 30, where adding 0.5 to the amount would give 25.
  struct Case {
    const char* what;
    BulletsData bullet;
    int upgrades;
    DamageFormula::Equipment equipment;
    double low, high;  // every draw lands in [low, high]
    int unit;
    int crits;  // of 200 hits: 0, 200, or -1 for some
  } cases[] = {
      {"upgrades in double precision", Bullet(5, 0, 1.1f, 0, 2, 0), 10, {}, 12.9687, 12.9688, 0, 0},
      {"crit chance 0 never crits whatever the equipment", Bullet(5, 0, 1, 0, 2, 0), 0, {0, 50, 50}, 5, 5, 0, 0},
      {"miss range 0 never reduces", Bullet(8, 0, 1, 0, 2, 0), 0, {}, 8, 8, 0, 0},
      {"equipment damage", Bullet(10, 0, 1, 0, 2, 0), 0, {0.5f, 0, 0}, 15, 15, 0, 0},
      {"certain crit with its amount and bonus", Bullet(10, 0, 1, 1, 2, 0), 0, {0, 0, 0.5f}, 30, 30, 0, 200},
      {"crit rate bonus makes 0.5 certain", Bullet(10, 0, 1, 0.5f, 3, 0), 0, {0, 1, 0}, 30, 30, 0, 200},
      {"miss loses up to its range", Bullet(100, 0, 1, 0, 2, 0.5f), 0, {}, 50.0001, 100, 0, 0},
      {"some crits at one half", Bullet(10, 0, 1, 0.5f, 2, 0), 0, {}, 10, 20, 0, -1},
      // 5 at unit 3 ends in the lower form: 5,000,000 at unit 1.
      {"lower form", Bullet(5, 3, 1, 0, 2, 0), 0, {}, 5000000, 5000000, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh generator per case keeps its draws independent of the cases before it.
    engine::Random random(42);
    int crits = 0;
    for (int i = 0; i < 200; ++i) {
      const HitDamage hit = DamageFormula::Compute(c.bullet, c.upgrades, c.equipment, random);
      EXPECT_GE(hit.damage, c.low);
      EXPECT_LE(hit.damage, c.high);
      EXPECT_EQ(hit.unit, c.unit);
      crits += hit.critical;
    }
    if (c.crits >= 0) EXPECT_EQ(crits, c.crits);
    else EXPECT_TRUE(crits > 50 && crits < 150) << crits;
  }
}

// A value just under 1 can round up to 1.0f when narrowed to float, hence the strict upper bound
// over many draws.
TEST(DamageFormula, UnitDrawNeverReachesOne) {
  engine::Random random(7);
  float highest = 0;
  for (int i = 0; i < 100000; ++i) highest = std::max(highest, DamageFormula::UnitDraw(random));
  EXPECT_LT(highest, 1.0f);
  EXPECT_GT(highest, 0.999f);
}
