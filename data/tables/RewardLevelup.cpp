/*
 * Delegates to the shared lookup, keyed on each row's Level.
 */
#include "data/tables/RewardLevelup.h"

#include "data/tables/TableLookup.h"

RewardLevelup::RewardLevelUpProperty RewardLevelup::GetReward(int level) const {
  return TableLookup::Last(rows, level, [](const RewardLevelUpProperty& r) { return r.Level; });
}
