/*
 * Carries an enemy through one use of its pooled object. Init sets its place, speed, strength and
 * hit points; IUpdate then computes each move and IRenderer applies it, with IsRenderer passing
 * from one to the other. It leaves through AlterRefresh or AlterDestroy, which both return it to
 * the pool and differ in what they tell the manager.
 */
#include "game/enemy/EnemyBehaviour.h"

#include "data/pool/PoolManager.h"
#include "data/save/PlayerData.h"
#include "data/tables/GameTables.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/combat/CameraManager.h"
#include "game/combat/CombatRandom.h"
#include "game/combat/GameActionManager.h"
#include "game/enemy/EnemyManager.h"
#include "game/number/Helper.h"
#include "game/number/NumberText.h"

void EnemyBehaviour::Awake() {
  if (GameTables::IsLoaded()) enemy_data = GameTables::Get().EnemyData;
  if (!rigidBody2D) rigidBody2D = getComponent<engine::Rigidbody2D>();
  if (EnemyValue) EnemyValue->text.reserve(32);
}

EnemyManager* EnemyBehaviour::Manager() const { return EnemyManager::InstanceIn(engine()); }

int EnemyBehaviour::DrawStrength(EnemyEnums::EnemyId kind, int level_round, engine::Random& random) {
  // The upper bound is excluded: round 5 draws 2, 3 or 4.
  if (kind == EnemyEnums::EnemyId::Virus || kind == EnemyEnums::EnemyId::Rock)
    return random.range(level_round / 2, level_round);
  return level_round;
}

void EnemyBehaviour::Init(engine::Vec3 position_start) {
  position = position_start;
  if (rigidBody2D) rigidBody2D->setPosition(position.xy());
  transform().setPosition(position);
  IsUpdate = true;
  engine::Random& random = CombatRandom::Of(engine());
  // Each use draws its own speed, so a full speed of 3 gives between 1 and 3 units per second.
  target_speed_moving = random.range(enemy_data.SpeedMoving / 3, enemy_data.SpeedMoving);
  level_round_enemy = DrawStrength(GetEnemyId(), PlayerData::LevelRound, random);
  // Hit points of 10, a coefficient of 2 and a strength of 4 give 80, before FixUnit settles the
  // unit.
  hp = static_cast<double>(enemy_data.Hp * enemy_data.HpCoefficient * static_cast<float>(level_round_enemy));
  hp_unit = enemy_data.HpUnit;
  Helper::FixUnit(hp, hp_unit);
  RefreshText();
}

void EnemyBehaviour::IUpdate() {
  if (!IsUpdate) return;
  EnemyManager* manager = Manager();
  // Once set, the flag is not tested again here, so an enemy that has come into range stays
  // hittable.
  if (!IsActiveHit && manager) IsActiveHit = manager->edges.IsActiveGetHit(position.y);
  // This is the distance for the current frame, not a speed; Move uses it as its step.
  speed_moving = engine().clock().deltaTime() * target_speed_moving;
  Move();
  IsRenderer = true;
}

void EnemyBehaviour::IRenderer() {
  if (!IsRenderer) return;
  if (rigidBody2D) rigidBody2D->movePosition(position.xy());
  else transform().setPosition(position);
  // Cleared so that a move is placed once, and before AfterPlaced, which may act on the placed
  // enemy.
  IsRenderer = false;
  AfterPlaced();
}

void EnemyBehaviour::OnHit(double damage, int damageUnit) {
  if (!IsActiveHit) return;
  Helper::MinusValue(hp, hp_unit, damage, damageUnit, hp, hp_unit);
  // Less than one point in unit 0 counts as dead, so a remainder of 0.4 does not keep an enemy
  // alive.
  if (hp < 1 && hp_unit == 0) OnBreak();
  RefreshText();
}

void EnemyBehaviour::RefreshText() {
  if (!EnemyValue || !GameTables::IsLoaded()) return;
  NumberText text(GameTables::Get().Unit);
  EnemyValue->text.assign(text.AppendFromUnit(hp, hp_unit));
}

void EnemyBehaviour::ReturnToPools() {
  // With both flags down, IUpdate and IRenderer do nothing until the next Init.
  IsUpdate = false;
  IsRenderer = false;
  if (PoolManager* pool = PoolManager::InstanceIn(engine())) pool->SetPools(pool_id, &gameObject());
  else gameObject().setActive(false);
}

void EnemyBehaviour::AlterRefresh() {
  ReturnToPools();
  if (EnemyManager* manager = Manager()) manager->AlterRefreshEnemy(this);
}

// The manager is told after the pool return and still uses this pointer to read the kind, so the
// object must not be deleted on its way back.
void EnemyBehaviour::AlterDestroy() {
  ReturnToPools();
  if (EnemyManager* manager = Manager()) manager->AlterDestroyEnemy(this);
}

void EnemyBehaviour::InstanceDropGold() {
  // A drop of 5 with a coefficient of 1.5 and a strength of 4 pays 30 in the drop's unit.
  double amount = static_cast<double>(enemy_data.GoldDrop * enemy_data.GoldCoefficient *
                                      static_cast<float>(level_round_enemy));
  int unit = enemy_data.GoldDropUnit;
  if (GameActionManager* actions = GameActionManager::InstanceIn(engine()))
    actions->EarnEnemyCoins(amount, unit, position);
}

// Works from the position field, not the transform, so a kind may call it after AlterDestroy, as
// the boss does.
void EnemyBehaviour::Explode(PoolEnums::PoolId fx, AudioEnums::SoundId sound, bool shake) {
  if (shake)
    if (CameraManager* camera = CameraManager::InstanceIn(engine())) camera->FxShakeCamera();
  if (GameActionManager* actions = GameActionManager::InstanceIn(engine())) {
    actions->InstanceFx(fx, position);
    actions->PlaySound(sound);
  }
}
