#pragma once
// One bullet level: damage per hit at upgrade count 0, flight and critical hits.
#include "data/enums/PoolEnums.h"

struct BulletsData {
  PoolEnums::PoolId BulletId = PoolEnums::PoolId::Bullet_1;
  int Level = 1;
  float Damage = 0;
  int DamageUnit = 0;
  float SpeedMoving = 0;
  float CritChange = 0;        // probability 0..1
  float CritAmount = 1;        // damage multiplier of a critical hit
  float DamageMissRange = 0;   // largest fraction a hit may lose, 0..1
  float DamageCoefficient = 1; // damage growth per item upgrade
};
