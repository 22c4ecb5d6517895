#pragma once
#include <vector>

#include "data/tables/WaveEnemyData.h"

class WaveEnemyDataGroup {
 public:
  std::vector<::WaveEnemyData> WaveEnemyData;

  // Clamped by WaveLevel; throws std::out_of_range on an empty table.
  const ::WaveEnemyData& GetData(int index_level) const;
  bool IsLastedLevel(int index_level) const;
};
