#pragma once
// Falls straight down (sideways only when spawned outside the spawn band);
// at the bottom it counts as destroyed.
#include "data/enums/DirectionEnums.h"
#include "game/enemy/EnemyBehaviour.h"

class RockEnemy : public EnemyBehaviour {
 public:
  EnemyEnums::RockEnemyId _RockEnemyId = EnemyEnums::RockEnemyId::Rock_1;
  DirectionEnums::DirectionId DirectionId = DirectionEnums::DirectionId::None;

  EnemyEnums::EnemyId GetEnemyId() const override { return EnemyEnums::EnemyId::Rock; }
  void Init(engine::Vec3 position_start) override;
  void OnBreak() override;

 protected:
  void Move() override;
  void AfterPlaced() override;
};
