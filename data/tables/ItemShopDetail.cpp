/*
 * Finds the shop bars of an item level, as a whole row or one bar at a time. Above the table
 * GetItem still returns the last row, while the single-bar getters need an exact match and give 0.
 */
#include "data/tables/ItemShopDetail.h"

#include "data/tables/TableLookup.h"

ItemShopDetail::ShopDetail ItemShopDetail::GetItem(int item_level) const {
  return TableLookup::Clamp(rows, item_level, [](const ShopDetail& r) { return r.Level; });
}

float ItemShopDetail::GetSpeed(int item_level) const {
  for (const auto& r : rows)
    if (r.Level == item_level) return r.Speed;
  return 0;
}

float ItemShopDetail::GetEarning(int item_level) const {
  for (const auto& r : rows)
    if (r.Level == item_level) return r.Earning;
  return 0;
}

float ItemShopDetail::GetDamage(int item_level) const {
  for (const auto& r : rows)
    if (r.Level == item_level) return r.Damage;
  return 0;
}
