/*
 * Chooses a rock's sideways drift once, at spawn, and applies it on each move. Leaving the bottom
 * and breaking both end in AlterDestroy, but only breaking drops gold and explodes.
 */
#include "game/enemy/RockEnemy.h"

#include "game/enemy/EnemyManager.h"

using Direction = DirectionEnums::DirectionId;

void RockEnemy::Init(engine::Vec3 position_start) {
  EnemyBehaviour::Init(position_start);
  DirectionId = Direction::None;
  const EnemyManager* manager = Manager();
  if (!manager) return;
  const float centre = manager->default_position_instance_enemy.x;
  const float half = manager->max_range_x_instance_enemy_position / 2;
  // With the default range of 6 and a centre of 0, x = 4 drifts left, -4 drifts right and exactly
  // 3 falls straight.
  if (position.x > centre + half) DirectionId = Direction::Left;
  else if (position.x < centre - half) DirectionId = Direction::Right;
}

void RockEnemy::Move() {
  position.y -= speed_moving;
  if (DirectionId == Direction::Left) position.x -= speed_moving;
  else if (DirectionId == Direction::Right) position.x += speed_moving;
}

void RockEnemy::AfterPlaced() {
  const EnemyManager* manager = Manager();
  if (manager && manager->edges.IsOutSiteDown(position.y)) AlterDestroy();
}

void RockEnemy::OnBreak() {
  InstanceDropGold();
  AlterDestroy();
  Explode(PoolEnums::PoolId::FxTrapExplode, AudioEnums::SoundId::FxRockEnemyExplode, false);
}
