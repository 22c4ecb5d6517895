/*
 * Scans the rows in order, so the first row of a level wins.
 */
#include "data/tables/ItemDiamondPrices.h"

int ItemDiamondPrices::GetPrice(int level) const {
  for (const auto& r : rows)
    if (r.Level == level) return r.Price;
  return -1;
}
