/*
 * Moves a trap straight down and runs its hit flash down by frame time.
 */
#include "game/enemy/TrapEnemy.h"

#include "engine/core/Engine.h"
#include "game/enemy/EnemyManager.h"

void TrapEnemy::Move() {
  position.y -= speed_moving;
  if (hit_flash > 0) hit_flash -= engine().clock().deltaTime();
}

void TrapEnemy::AfterPlaced() {
  const EnemyManager* manager = Manager();
  if (manager && manager->edges.IsOutSiteDown(position.y)) AlterRefresh();
}

void TrapEnemy::OnHit(double damage, int damageUnit) {
  // A hit while IsActiveHit is false starts no flash, yet it is still passed on to the base class.
  if (IsActiveHit) hit_flash = 0.15f;
  EnemyBehaviour::OnHit(damage, damageUnit);
}

void TrapEnemy::OnBreak() {
  InstanceDropGold();
  AlterDestroy();
  Explode(PoolEnums::PoolId::FxTrapExplode, AudioEnums::SoundId::FxTrapEnemyExplode, true);
}
