#pragma once
// The one enemy description: hit points and coin drop per unit of strength.
#include "data/enums/EnemyEnums.h"

struct EnemyData {
  EnemyEnums::EnemyId EnemyId = EnemyEnums::EnemyId::None;
  float GoldDrop = 0;
  int GoldDropUnit = 0;
  float Hp = 0;
  int HpUnit = 0;
  float SpeedMoving = 0;  // the fastest enemy speed, units per second
  float HpCoefficient = 1;
  float GoldCoefficient = 1;
};
