#pragma once
// The enemy manager's counters of one wave level, and the rules that move
// them: a wave level opens (RefreshData), a wave row opens (RefreshLevelRound),
// an enemy is spawned, destroyed or slips past. The counters are plain values
// so the same rules drive the game and the start-up check of the wave table.
//
// The rules, in short: only enemies of the current row's kind count as
// destroyed; consecutive rows of the same kind continue the row count (a
// growing row adds its amount to MaxSizeEnemy, a fixed row replaces it); a
// spawn the pool cannot supply counts as destroyed.
#include "data/enums/EnemyEnums.h"
#include "data/tables/WaveEnemyDataGroup.h"

class WaveCounters {
 public:
  using EnemyId = EnemyEnums::EnemyId;

  int MaxSizeEnemy = 0;                                // enemies the current row spawns
  int MaxEnemyOnScreen = 0;                            // live-enemy limit for spawning
  int current_size_enemy_instanced_during_waves = 0;  // spawned in this wave level
  int current_number_enemy_instance_in_a_wave = 0;    // spawned for the current row
  int total_enemy_in_the_wave = 0;                     // to destroy in this wave level
  int current_number_enemy_destroyed = 0;              // destroyed that count
  const WaveEnemyData* current_wave_data = nullptr;
  EnemyId current_enemy_id = EnemyId::None;
  int current_wave_index = 1;
  int current_wave_level = 1;

  // A wave level begins: spawned and destroyed counts 0, its limits and total at this level round.
  void RefreshData(const WaveEnemyDataGroup& group, int level_round);
  // A wave row begins (see the class comment for the same-kind continuation).
  void RefreshLevelRound(int level_round);
  // Back to the first row of the first wave level, with no kind yet.
  void Reload(const WaveEnemyDataGroup& group, int level_round);

  // The on-screen limit of a wave level at a level round.
  static int OnScreenLimit(const WaveEnemyData& data, int level_round);
  // The amount of a row at a level round (a growing row is capped at 100, never below its own amount).
  static int RowAmount(const WaveProperty& row, int level_round);

  // Both counts allow one more spawn.
  bool CanSpawn() const {
    return current_number_enemy_instance_in_a_wave < MaxSizeEnemy &&
           current_size_enemy_instanced_during_waves < total_enemy_in_the_wave;
  }
  // Book-keeping of one spawn of the current kind, after the spawned count
  // went up: the row count rises and, when the row is complete, the next row opens.
  void AfterSpawn(int level_round);
  // An enemy went away destroyed: true when it counted and completed the wave level.
  bool CountDestroyed(EnemyId kind);
  // An enemy slipped past: it will be spawned again.
  void Slipped();
  // Leaves the cleared wave level: row 1 of the next one. True when that was
  // the last wave level of the table (the level round is cleared; level 1 again).
  bool CloseWaveLevel(const WaveEnemyDataGroup& group);
};
