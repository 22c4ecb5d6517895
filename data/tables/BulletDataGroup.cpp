/*
 * Hands the level lookup to the shared clamp rule, keyed by Level.
 */
#include "data/tables/BulletDataGroup.h"

#include "data/tables/TableLookup.h"

const BulletsData& BulletDataGroup::GetBullets(int level) const {
  return TableLookup::Clamp(BulletsProperties, level, [](const BulletsData& b) { return b.Level; });
}
