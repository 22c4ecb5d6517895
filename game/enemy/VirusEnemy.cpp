/*
 * Steers a virus by two separate directions, vertical and sideways, that Init sets and Move
 * applies. The sideways one also turns at the screen edges, and ReturnToPools clears both so that
 * a reused virus starts afresh.
 */
#include "game/enemy/VirusEnemy.h"

#include "engine/core/Engine.h"
#include "game/combat/CombatRandom.h"
#include "game/enemy/EnemyManager.h"

using DirectionId = DirectionEnums::DirectionId;

void VirusEnemy::Init(engine::Vec3 position_start) {
  EnemyBehaviour::Init(position_start);
  // From None this gives Down, the usual case after a return to the pool.
  direction_up_down = direction_up_down == DirectionId::Down ? DirectionId::Up : DirectionId::Down;
  const int draw = CombatRandom::Of(engine()).range(0, 3);  // None, Left or Right
  // A draw of 0 keeps the current sideways direction. Any other draw picks a side if there was
  // none, or flips the existing one.
  if (draw == 0) return;
  if (direction_left_right == DirectionId::None) direction_left_right = draw == 1 ? DirectionId::Left : DirectionId::Right;
  else direction_left_right = direction_left_right == DirectionId::Left ? DirectionId::Right : DirectionId::Left;
}

void VirusEnemy::Move() {
  if (direction_up_down == DirectionId::Down) position.y -= speed_moving;
  else if (direction_up_down == DirectionId::Up) position.y += speed_moving;
  const EnemyManager* manager = Manager();
  if (direction_left_right == DirectionId::Left) {
    position.x -= speed_moving;
    // The step past the edge is not undone. With an edge at 3.6 and a speed of 0.1, x goes from
    // -3.55 to -3.65, turns, and is back at -3.55 on the next move.
    if (manager && manager->edges.IsOutSiteLeft(position.x)) direction_left_right = DirectionId::Right;
  } else if (direction_left_right == DirectionId::Right) {
    position.x += speed_moving;
    if (manager && manager->edges.IsOutSiteRight(position.x)) direction_left_right = DirectionId::Left;
  }
  if (hit_flash > 0) hit_flash -= engine().clock().deltaTime();
}

void VirusEnemy::AfterPlaced() {
  const EnemyManager* manager = Manager();
  if (manager && manager->edges.IsOutSiteDown(position.y)) AlterRefresh();
}

void VirusEnemy::OnHit(double damage, int damageUnit) {
  if (IsActiveHit) hit_flash = 0.15f;  // restarts the hit animation
  EnemyBehaviour::OnHit(damage, damageUnit);
}

void VirusEnemy::OnBreak() {
  InstanceDropGold();
  AlterDestroy();
  Explode(PoolEnums::PoolId::FxVirusExplode, AudioEnums::SoundId::FxVirusEnemyExplode, false);
}

void VirusEnemy::ReturnToPools() {
  // Init flips the vertical direction it finds, so a leftover Down would send the next spawn
  // upward.
  direction_up_down = DirectionId::None;
  direction_left_right = DirectionId::None;
  hit_flash = 0;
  EnemyBehaviour::ReturnToPools();
}
