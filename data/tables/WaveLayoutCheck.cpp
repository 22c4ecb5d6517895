/*
 * Plays the wave table through without a game and reports the first wave level that cannot be
 * cleared. Find takes fresh WaveCounters for each level round and walks the wave levels;
 * PlayWaveLevel spawns one level to its end and judges the counters. The counting itself is done
 * by WaveCounters, so a changed rule there changes the verdict here.
 */
#include "data/tables/WaveLayoutCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "data/tables/TableEnumNames.h"
#include "data/tables/WaveCounters.h"

namespace {

using EnemyId = EnemyEnums::EnemyId;

const char* KindName(EnemyId id) { return TableEnumNames::Enemy[static_cast<size_t>(id)]; }

// Spawns the current wave level to the end the way the game does, without
// time: which enemies could ever count, and where spawning stops.
std::optional<std::string> PlayWaveLevel(WaveCounters& c, int round) {
  std::array<int, 5> uncounted{};  // per kind: spawned while that kind was not current since
  while (c.CanSpawn()) {
    const EnemyId kind = c.current_enemy_id;
    // All but the last spawn of a row leave the row's kind current.
    const int batch = std::min(c.MaxSizeEnemy - c.current_number_enemy_instance_in_a_wave,
                               c.total_enemy_in_the_wave - c.current_size_enemy_instanced_during_waves);
    // AfterSpawn adds the last one itself, hence batch - 1. For a fresh row of 20 with 50 left in
    // the level, the row count goes to 19, then AfterSpawn makes it 20 and opens the next row.
    // CanSpawn ensures a batch of at least 1, so the loop ends.
    c.current_number_enemy_instance_in_a_wave += batch - 1;
    c.current_size_enemy_instanced_during_waves += batch;
    c.AfterSpawn(round);
    if (c.current_enemy_id != kind) {
      ++uncounted[static_cast<size_t>(kind)];
      // The kind is current again, so its earlier leftovers can still be destroyed and count.
      uncounted[static_cast<size_t>(c.current_enemy_id)] = 0;
    }
  }
  if (c.total_enemy_in_the_wave <= 0) return std::string("it has no enemies to destroy");
  if (c.current_size_enemy_instanced_during_waves < c.total_enemy_in_the_wave)
    return fmt::format("spawning stops after {} of its {} enemies (at wave row {}), so it is never cleared",
                       c.current_size_enemy_instanced_during_waves, c.total_enemy_in_the_wave,
                       c.current_wave_index);
  for (size_t k = 0; k < uncounted.size(); ++k)
    if (uncounted[k] > 0)
      return fmt::format(
          "{} {} enemies are spawned as the last of a row that the next row of another kind replaces; "
          "they never count, so its total of {} is never reached",
          uncounted[k], KindName(static_cast<EnemyId>(k)), c.total_enemy_in_the_wave);
  return std::nullopt;
}

}  // namespace

std::optional<WaveLayoutCheck::Problem> WaveLayoutCheck::Find(const WaveEnemyDataGroup& group) {
  if (group.WaveEnemyData.empty()) return std::nullopt;
  const int levels = std::max(1, group.WaveEnemyData.back().WaveLevel);
  for (int round = 1; round <= kLastRoundChecked; ++round) {
    WaveCounters c;
    c.Reload(group, round);
    for (int guard = 0; guard <= levels; ++guard) {
      if (auto what = PlayWaveLevel(c, round)) {
        // current_wave_data points into the group's vector, so the difference is the level's
        // position.
        const size_t object = static_cast<size_t>(c.current_wave_data - group.WaveEnemyData.data());
        return Problem{object, round,
                       fmt::format("wave level {} at level round {}: {}", c.current_wave_data->WaveLevel, round,
                                   *what)};
      }
      if (c.CloseWaveLevel(group)) break;
      // Unlike Reload, this keeps the current kind and the row count, so a first row of the same
      // kind continues the count across wave levels.
      c.RefreshData(group, round);
      c.RefreshLevelRound(round);
    }
  }
  return std::nullopt;
}
