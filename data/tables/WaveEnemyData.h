#pragma once
// One wave level of every level round.
#include <vector>

#include "data/tables/WaveProperty.h"

class WaveEnemyData {
 public:
  int WaveLevel = 1;
  std::vector<WaveProperty> wave_properties;
  int MaxEnemyOnScreen = 1;

  // Clamped by WaveIndex; throws std::out_of_range on an empty wave level.
  WaveProperty GetWave(int index) const;
  bool IsLastWave(int index) const;
  // Enemies to destroy in this wave level at the player's current level round.
  int GetTotalEnemy() const;
  int GetTotalEnemy(int level_round) const;
};
