/*
 * Selects a wave level by number; GetData returns a reference into the vector, which changing the
 * vector can invalidate.
 */
#include "data/tables/WaveEnemyDataGroup.h"

#include "data/tables/TableLookup.h"

const ::WaveEnemyData& WaveEnemyDataGroup::GetData(int index_level) const {
  return TableLookup::Clamp(WaveEnemyData, index_level, [](const ::WaveEnemyData& w) { return w.WaveLevel; });
}

// With a last WaveLevel of 5, level 5 gives false and 6 gives true.
bool WaveEnemyDataGroup::IsLastedLevel(int index_level) const {
  if (WaveEnemyData.empty()) throw std::out_of_range("IsLastedLevel on an empty wave table");
  return WaveEnemyData.back().WaveLevel < index_level;
}
