#pragma once
// Finds a wave layout that can never be cleared: a wave level whose destroyed
// total cannot be reached under the counting rules of WaveCounters (spawning
// stalls below the total, enemies spawned when the rows have moved on to
// another kind never count, or there is nothing to destroy). Every level round
// up to the one from which every growing row is capped is played through.
#include <cstddef>
#include <optional>
#include <string>

#include "data/tables/WaveEnemyDataGroup.h"

class WaveLayoutCheck {
 public:
  struct Problem {
    size_t object = 0;  // position of the wave level in the table
    int level_round = 1;
    std::string what;
  };

  static constexpr int kLastRoundChecked = 100;

  static std::optional<Problem> Find(const WaveEnemyDataGroup& group);
};
