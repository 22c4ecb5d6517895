/*
 * Flies one pooled bullet from the muzzle until it hits or leaves the screen. Init sets the
 * heading and the step length, Register puts the bullet in the manager's loop, and each step then
 * runs IUpdate to cast and move, followed by IRenderer to copy the result to the transform. Every
 * way out unregisters first and then returns the object to its pool; a hit also reaches the
 * subclass through OnHit.
 */
#include "game/combat/BulletsBehaviour.h"

#include <cmath>

#include "data/pool/PoolManager.h"
#include "data/save/Contains.h"
#include "data/tables/GameTables.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/view/Camera.h"
#include "game/combat/BulletsManager.h"
#include "game/combat/CombatRandom.h"
#include "game/combat/DamageFormula.h"
#include "game/combat/GameActionManager.h"
#include "game/number/NumberText.h"

void BulletsBehaviour::Awake() {
  enemy_tag.reserve(16);
  if (!sprite_renderer) sprite_renderer = getComponent<engine::SpriteRenderer>();
}

void BulletsBehaviour::Init(engine::Vec3 position_start, engine::Vec3 angle_start, const std::string& tag_enemy,
                            int level_weapon_upgrade) {
  position = position_start;
  rotation = angle_start.z;
  transform().setPosition(position);
  transform().setRotationZ(rotation);
  const float radians = rotation * kRadiansPerDegree;
  // Rotation 0 points straight up and a positive angle turns left: 90 degrees gives (-1, 0).
  vector_forward = {-std::sin(radians), std::cos(radians)};
  const float speed = BulletsProperty.SpeedMoving;
  // The length of one step, not of one second: speed 10 with SpeedUpTimes 0.5 gives 15 * 0.02 =
  // 0.3 units.
  speed_moving = (speed + Contains::SpeedUpTimes * speed) * kStepScale;
  enemy_tag = tag_enemy;
  level_weapon = level_weapon_upgrade;
  IsUpdate = true;
}

void BulletsBehaviour::Register() {
  // Keeps the bullet from entering the list twice. Without a manager the flag stays false, so a
  // later call can try again.
  if (IsRegister) return;
  BulletsManager* manager = BulletsManager::InstanceIn(engine());
  if (!manager) return;
  manager->Register(this);
  IsRegister = true;
}

void BulletsBehaviour::UnRegister() {
  if (!IsRegister) return;
  if (BulletsManager* manager = BulletsManager::InstanceIn(engine())) manager->UnRegister(this);
  IsRegister = false;
}

void BulletsBehaviour::IUpdate() {
  if (!IsUpdate) return;
  rayCastHit2D = engine().subsystem<engine::Physics2D>().boxCast(
      position.xy(), box_cast_size_renderer, 90.0f, {0, 1}, speed_moving, kEnemyMask);
  transform_enemy = rayCastHit2D.collider;
  position.x += vector_forward.x * speed_moving;
  position.y += vector_forward.y * speed_moving;
  if (transform_enemy && transform_enemy->compareTag(enemy_tag)) {
    // OnHit runs last, when the bullet is already out of the loop. The position it gets is the end
    // of this step, not the point of contact.
    UnRegister();
    ReturnToPools();
    OnHit(position);
  }
  IsRenderer = true;
}

void BulletsBehaviour::IRenderer() {
  transform().setPosition(position);
  transform().setRotationZ(rotation);
  IsRenderer = false;
  if (position.y > kTopLimit) {
    UnRegister();
    ReturnToPools();
    return;
  }
  // Off the sides of the screen (a wide fan): nothing more to meet.
  const engine::Camera& camera = engine().subsystem<engine::Camera>();
  if (std::fabs(position.x - camera.position.x) > camera.halfWidth() + 1.0f) {
    UnRegister();
    ReturnToPools();
  }
}

void BulletsBehaviour::ReturnToPools() {
  // Cleared before the object is handed back, so IUpdate does nothing until the next Init.
  IsUpdate = false;
  if (PoolManager* pool = PoolManager::InstanceIn(engine())) pool->SetPools(pool_id, &gameObject());
  else gameObject().setActive(false);
}

void BulletsBehaviour::ComputeDamage() {
  const HitDamage hit =
      DamageFormula::Compute(BulletsProperty, level_weapon, DamageFormula::SharedEquipment(), CombatRandom::Of(engine()));
  damage = hit.damage;
  damage_unit = hit.unit;
  IsCritDamage = hit.critical;
}

void BulletsBehaviour::ShowDamageText(engine::Vec3 at) {
  GameActionManager* actions = GameActionManager::InstanceIn(engine());
  if (!actions || !GameTables::IsLoaded()) return;
  NumberText text(GameTables::Get().Unit);
  const std::string_view value = text.AppendFromUnit(damage, damage_unit);
  if (IsCritDamage) actions->InstanceFxCritTextDamage(at, value);
  else actions->InstanceFxTextDamage(at, value);
}
