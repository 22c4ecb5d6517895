/*
 * Resolves a hit on one enemy: damage is computed first, since both the target and the floating
 * text use it, then the effect and sound follow.
 */
#include "game/combat/NormalBullet.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/combat/GameActionManager.h"
#include "game/combat/IHit.h"

void NormalBullet::GetRealDamage(double& value, int& unit) const {
  value = damage;
  unit = damage_unit;
}

void NormalBullet::OnHit(engine::Vec3 hit_position) {
  ComputeDamage();
  // With no target, or one without IHit, the text and effects still appear.
  if (transform_enemy)
    if (IHit* target = transform_enemy->gameObject().getComponent<IHit>()) target->OnHit(damage, damage_unit);
  ShowDamageText(hit_position);
  if (GameActionManager* actions = GameActionManager::InstanceIn(engine())) {
    actions->InstanceFxHitDamage(hit_position);
    actions->PlaySound(AudioEnums::SoundId::FxHitEnemy);
  }
}
