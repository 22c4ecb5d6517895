/*
 * Resolves a rocket's hit as an area blast: one damage value is computed, then dealt in full to
 * each matching collider in the circle, with no falloff by distance.
 */
#include "game/combat/RockBullet.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "game/combat/GameActionManager.h"
#include "game/combat/IHit.h"

void RockBullet::Awake() {
  BulletsBehaviour::Awake();
  in_range_.reserve(32);
}

void RockBullet::GetRealDamage(double& value, int& unit) const {
  value = damage;
  unit = damage_unit;
}

void RockBullet::OnHit(engine::Vec3 hit_position) {
  ComputeDamage();
  // Refills the buffer that Awake reserved for 32 colliders, so ordinary blasts need not allocate.
  engine().subsystem<engine::Physics2D>().overlapCircleAll(hit_position.xy(), size_explode, in_range_, kEnemyMask);
  for (engine::Collider2D* c : in_range_) {
    // The mask narrows the query by layer; the tag still decides who is hurt.
    if (!c->compareTag(enemy_tag)) continue;
    const engine::Vec3 at = c->gameObject().transform().position();
    if (IHit* target = c->gameObject().getComponent<IHit>()) target->OnHit(damage, damage_unit);
    ShowDamageText(at);
  }
  if (GameActionManager* actions = GameActionManager::InstanceIn(engine())) {
    actions->InstanceFxExplodeRocket(hit_position);
    actions->PlaySound(AudioEnums::SoundId::FxRocketExplode);
  }
}
