/*
 * Selects rows of one wave level and adds up their enemies. The end test looks only at the last
 * row, so the rows need ascending WaveIndex values.
 */
#include "data/tables/WaveEnemyData.h"

#include <algorithm>

#include "data/constants/GameConfig.h"
#include "data/save/PlayerData.h"
#include "data/tables/TableLookup.h"

WaveProperty WaveEnemyData::GetWave(int index) const {
  return TableLookup::Clamp(wave_properties, index, [](const WaveProperty& w) { return w.WaveIndex; });
}

// True only once index has passed the last row: with a last WaveIndex of 3, index 3 gives false
// and 4 gives true.
bool WaveEnemyData::IsLastWave(int index) const {
  if (wave_properties.empty()) throw std::out_of_range("IsLastWave on an empty wave level");
  return wave_properties.back().WaveIndex < index;
}

int WaveEnemyData::GetTotalEnemy() const { return GetTotalEnemy(PlayerData::LevelRound); }

int WaveEnemyData::GetTotalEnemy(int level_round) const {
  long long total = 0;
  for (const WaveProperty& w : wave_properties) {
    if (!w.IsIncreaseEachLevelRound) {
      total += w.EnemyAmount;
      continue;
    }
    // Must grow and cap like WaveCounters::RowAmount, or the total drifts away from the amounts
    // the rows spawn.
    long long grown = static_cast<long long>(w.EnemyAmount) * level_round;
    grown = std::min<long long>(grown, GameConfig::MaxEnemyIncreased);
    grown = std::max<long long>(grown, w.EnemyAmount);
    total += grown;
  }
  return static_cast<int>(total);
}
