#pragma once
// Falls straight down at full round strength; slips back into the wave when
// it leaves the bottom. Its destruction shakes the camera.
#include "game/enemy/EnemyBehaviour.h"

class TrapEnemy : public EnemyBehaviour {
 public:
  EnemyEnums::TrapEnemyId _TrapEnemyId = EnemyEnums::TrapEnemyId::Trap_1;
  float hit_flash = 0;  // the hit animation, restarted on every hit

  EnemyEnums::EnemyId GetEnemyId() const override { return EnemyEnums::EnemyId::Trap; }
  void OnHit(double damage, int damageUnit) override;
  void OnBreak() override;

 protected:
  void Move() override;
  void AfterPlaced() override;
};
