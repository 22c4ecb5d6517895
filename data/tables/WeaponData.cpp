/*
 * Returns a copy of the row for a level; a level missing between others gives the first row.
 */
#include "data/tables/WeaponData.h"

#include "data/tables/TableLookup.h"

WeaponData::WeaponProperty WeaponData::GetWeapon(int level) const {
  return TableLookup::Clamp(rows, level, [](const WeaponProperty& w) { return w.Level; });
}
