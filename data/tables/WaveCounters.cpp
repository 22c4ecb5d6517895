/*
 * Moves the spawn and destroy counters through the rows of a wave level. RefreshData has to run
 * before RefreshLevelRound, because it selects the level data whose rows the latter reads.
 * AfterSpawn then steps from row to row, and CloseWaveLevel moves only the indices, so both
 * refreshes must follow it. A pointer into the group is kept, so the group must stay alive and
 * unchanged meanwhile.
 */
#include "data/tables/WaveCounters.h"

#include <algorithm>

#include "data/constants/GameConfig.h"

int WaveCounters::OnScreenLimit(const WaveEnemyData& data, int level_round) {
  long long limit = static_cast<long long>(data.MaxEnemyOnScreen) * level_round;
  // With a limit of 4, round 2 gives 8; round 3 gives 12, which is above 9 and is replaced by the
  // configured limit, though the result never drops below 4.
  if (limit > 9) limit = GameConfig::MaxEnemyOnScreen;
  if (limit < data.MaxEnemyOnScreen) limit = data.MaxEnemyOnScreen;
  return static_cast<int>(limit);
}

int WaveCounters::RowAmount(const WaveProperty& row, int level_round) {
  if (!row.IsIncreaseEachLevelRound) return row.EnemyAmount;
  long long amount = static_cast<long long>(row.EnemyAmount) * level_round;
  if (amount >= GameConfig::MaxEnemyIncreased) amount = GameConfig::MaxEnemyIncreased;
  if (amount < row.EnemyAmount) amount = row.EnemyAmount;
  return static_cast<int>(amount);
}

void WaveCounters::RefreshData(const WaveEnemyDataGroup& group, int level_round) {
  current_size_enemy_instanced_during_waves = 0;
  current_wave_data = &group.GetData(current_wave_level);
  MaxEnemyOnScreen = OnScreenLimit(*current_wave_data, level_round);
  total_enemy_in_the_wave = current_wave_data->GetTotalEnemy(level_round);
  current_number_enemy_destroyed = 0;
}

void WaveCounters::RefreshLevelRound(int level_round) {
  const WaveProperty row = current_wave_data->GetWave(current_wave_index);
  const int amount = RowAmount(row, level_round);
  if (row.EnemyId == current_enemy_id) {
    // The row count goes on for the same kind: after a row of 5, a growing row with amount 3
    // raises the mark to 8, which leaves 3 to spawn.
    MaxSizeEnemy = row.IsIncreaseEachLevelRound ? MaxSizeEnemy + amount : row.EnemyAmount;
  } else {
    current_number_enemy_instance_in_a_wave = 0;
    MaxSizeEnemy = amount;
  }
  current_enemy_id = row.EnemyId;
}

void WaveCounters::Reload(const WaveEnemyDataGroup& group, int level_round) {
  current_wave_index = 1;
  current_wave_level = 1;
  current_enemy_id = EnemyId::None;
  RefreshData(group, level_round);
  RefreshLevelRound(level_round);
}

void WaveCounters::AfterSpawn(int level_round) {
  ++current_number_enemy_instance_in_a_wave;
  if (current_number_enemy_instance_in_a_wave == MaxSizeEnemy) {
    ++current_wave_index;
    // Past the last row nothing is refreshed, so the row count equals MaxSizeEnemy and CanSpawn
    // stays false until Slipped lowers it.
    if (!current_wave_data->IsLastWave(current_wave_index)) RefreshLevelRound(level_round);
  }
}

bool WaveCounters::CountDestroyed(EnemyId kind) {
  if (kind != current_enemy_id) return false;
  ++current_number_enemy_destroyed;
  return current_number_enemy_destroyed >= total_enemy_in_the_wave;
}

void WaveCounters::Slipped() {
  --current_size_enemy_instanced_during_waves;
  --current_number_enemy_instance_in_a_wave;
}

bool WaveCounters::CloseWaveLevel(const WaveEnemyDataGroup& group) {
  current_wave_index = 1;
  ++current_wave_level;
  if (!group.IsLastedLevel(current_wave_level)) return false;
  current_wave_level = 1;
  return true;
}
