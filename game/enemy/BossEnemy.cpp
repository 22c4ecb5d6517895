/*
 * Moves the boss in a straight line to a target and draws a new one on arrival. Init makes the
 * screen's middle the first target, so the boss comes in from its spawn point before it wanders.
 * Only x and y move; z stays as spawned.
 */
#include "game/enemy/BossEnemy.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "game/combat/CombatRandom.h"
#include "game/enemy/EnemyManager.h"

void BossEnemy::Init(engine::Vec3 position_start) {
  EnemyBehaviour::Init(position_start);
  const EnemyManager* manager = Manager();
  middle_position = manager ? manager->GetMiddlePositionScreenEnemy() : engine::Vec3{};
  target_position = middle_position;
}

void BossEnemy::Move() {
  const engine::Vec3 to_target = target_position - position;
  if (to_target.xy().length() < 0.1f) {
    const EnemyManager* manager = Manager();
    const float centre = manager ? manager->default_position_instance_enemy.x : 0.0f;
    const float half = manager ? manager->max_range_x_instance_enemy_position / 2 : 1.0f;
    engine::Random& random = CombatRandom::Of(engine());
    target_position.x = random.range(centre - half, centre + half);
    // Height is drawn around the fixed middle, not the current position, so the wandering cannot
    // drift away.
    target_position.y = middle_position.y + random.range(-3.0f, 3.0f);
    target_position.z = middle_position.z;
  }
  const engine::Vec2 delta = (target_position - position).xy();
  const float distance = delta.length();
  // A step that covers the rest lands on the target: with 0.03 left and a step of 0.05, moving the
  // full step would overshoot.
  if (distance <= speed_moving) {
    position.x = target_position.x;
    position.y = target_position.y;
  } else if (distance > 0) {
    position.x += delta.x / distance * speed_moving;
    position.y += delta.y / distance * speed_moving;
  }
}

void BossEnemy::OnBreak() {
  InstanceDropGold();
  AlterDestroy();
  Explode(PoolEnums::PoolId::FxTrapExplode, AudioEnums::SoundId::FxBossEnemyExplode, true);
}
