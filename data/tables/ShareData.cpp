/*
 * Value and unit are looked up separately, but both come from the first row of that level.
 */
#include "data/tables/ShareData.h"

double ShareData::GetRewardValue(int level) const {
  for (const auto& r : rows)
    if (r.ItemLevel == level) return r.ValueReward;
  return 0;
}

int ShareData::GetRewardUnit(int level) const {
  for (const auto& r : rows)
    if (r.ItemLevel == level) return r.UnitReward;
  return 0;
}
