/*
 * Answers questions about player levels from the rows, each method with its own result for an
 * unknown level.
 */
#include "data/tables/LevelData.h"

#include <algorithm>

#include "data/tables/TableLookup.h"

LevelData::LevelProperty LevelData::GetLevelData(int level) const {
  return TableLookup::Clamp(rows, level, [](const LevelProperty& r) { return r.Level; });
}

int LevelData::GetMaxLevel() const {
  int best = 0;
  // Starting from the first row's level rather than 0 keeps the result right for negative levels
  // too; row order does not matter.
  for (size_t i = 0; i < rows.size(); ++i) best = i == 0 ? rows[i].Level : std::max(best, rows[i].Level);
  return best;
}

int LevelData::GetExpWithLevel(int level) const {
  for (const auto& r : rows)
    if (r.Level == level) return r.LevelUpExp;
  return -1;
}

int LevelData::GetMaxItemWithLevel(int level) const {
  return TableLookup::Last(rows, level, [](const LevelProperty& r) { return r.Level; }).MaxItem;
}
