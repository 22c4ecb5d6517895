/*
 * Turns an enemy's touch into its removal, the effects and the end of the round, in that order.
 * Effects whose manager is absent are skipped.
 */
#include "game/enemy/DeathLine.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/combat/CameraManager.h"
#include "game/combat/GameActionManager.h"
#include "game/enemy/EnemyBehaviour.h"
#include "game/enemy/RoundFlow.h"

void DeathLine::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.compareTag("Enemy")) return;
  EnemyBehaviour* enemy = other.gameObject().getComponent<EnemyBehaviour>();
  if (!enemy) return;
  // Copied before AlterDestroy hands the object back to its pool, so the explosion does not depend
  // on what happens to it there.
  const engine::Vec3 at = enemy->position;
  enemy->AlterDestroy();
  if (CameraManager* camera = CameraManager::InstanceIn(engine())) camera->FxShakeCamera();
  if (GameActionManager* actions = GameActionManager::InstanceIn(engine())) {
    actions->InstanceFxExplodeTrap(at);
    actions->PlaySound(AudioEnums::SoundId::FxTrapEnemyExplode);
  }
  if (RoundFlow* flow = RoundFlow::InstanceIn(engine())) flow->EnableGameOver();
}
