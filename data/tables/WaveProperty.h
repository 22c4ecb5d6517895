#pragma once
// One row of a wave level: which kind comes and how many.
#include "data/enums/EnemyEnums.h"

struct WaveProperty {
  int WaveIndex = 1;
  EnemyEnums::EnemyId EnemyId = EnemyEnums::EnemyId::Virus;
  int EnemyAmount = 0;
  bool IsIncreaseEachLevelRound = false;
};
