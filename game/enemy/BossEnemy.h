#pragma once
// Wanders around the middle of the screen from target to target and never leaves.
#include "game/enemy/EnemyBehaviour.h"

class BossEnemy : public EnemyBehaviour {
 public:
  EnemyEnums::BossEnemyId _BossEnemyId = EnemyEnums::BossEnemyId::Boss_1;
  engine::Vec3 middle_position{};
  engine::Vec3 target_position{};

  EnemyEnums::EnemyId GetEnemyId() const override { return EnemyEnums::EnemyId::Boss; }
  void Init(engine::Vec3 position_start) override;
  void OnBreak() override;

 protected:
  void Move() override;
};
