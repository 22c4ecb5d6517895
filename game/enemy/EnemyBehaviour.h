#pragma once
// Base of the four enemy kinds: a pooled object that the enemy manager moves
// (IUpdate), places (IRenderer) and counts. Hit points are a big number that
// grows with the enemy's strength; hits only count once the enemy has come
// on screen.
#include "data/enums/AudioEnums.h"
#include "data/enums/PoolEnums.h"
#include "data/tables/EnemyData.h"
#include "engine/core/Random.h"
#include "engine/math/Vec.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/WorldText.h"
#include "game/combat/IHit.h"
#include "game/enemy/IEnemy.h"

class EnemyManager;

class EnemyBehaviour : public engine::Behaviour, public IEnemy, public IHit {
 public:
  engine::WorldText* EnemyValue = nullptr;
  engine::Rigidbody2D* rigidBody2D = nullptr;
  EnemyData enemy_data;
  engine::Vec3 position{};
  bool IsUpdate = false;
  bool IsRenderer = false;
  double hp = 0;
  int hp_unit = 0;
  float speed_moving = 0;
  float target_speed_moving = 0;
  bool IsActiveHit = false;
  int level_round_enemy = 0;
  // The pool kind this object returns to (its sub-kind's template).
  PoolEnums::PoolId pool_id = PoolEnums::PoolId::Enemy;

  EnemyEnums::EnemyId GetEnemyId() const override = 0;
  virtual void Init(engine::Vec3 position_start);
  void IUpdate() override;
  void IRenderer() override;
  void Remove() override { ReturnToPools(); }
  void OnHit(double damage, int damageUnit) override;
  virtual void OnBreak() = 0;
  virtual void ReturnToPools();

  void RefreshText();
  void AlterRefresh();
  void AlterDestroy();
  void InstanceDropGold();

  // The strength multiplier of a kind at a level round: viruses and rocks
  // draw from round / 2 to round - 1 (both included; 0 in round 1), traps and
  // bosses take the round itself.
  static int DrawStrength(EnemyEnums::EnemyId kind, int level_round, engine::Random& random);

  void Awake() override;

 protected:
  // The kind's own step of the movement, with `speed_moving` already set.
  virtual void Move() = 0;
  // After the body was placed: what the kind does below the screen.
  virtual void AfterPlaced() {}
  // Shared end of OnBreak: explosion, sound and, for heavy kinds, a camera shake.
  void Explode(PoolEnums::PoolId fx, AudioEnums::SoundId sound, bool shake);
  EnemyManager* Manager() const;
};
