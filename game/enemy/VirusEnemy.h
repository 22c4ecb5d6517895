#pragma once
// Drifts down and sideways, bouncing off the screen sides; slips back into
// the wave when it leaves the bottom.
#include "data/enums/DirectionEnums.h"
#include "game/enemy/EnemyBehaviour.h"

class VirusEnemy : public EnemyBehaviour {
 public:
  using DirectionId = DirectionEnums::DirectionId;

  EnemyEnums::VirusEnemyId _VirusEnemyId = EnemyEnums::VirusEnemyId::Enemy_1;
  DirectionId direction_up_down = DirectionId::None;
  DirectionId direction_left_right = DirectionId::None;

  EnemyEnums::EnemyId GetEnemyId() const override { return EnemyEnums::EnemyId::Virus; }
  void Init(engine::Vec3 position_start) override;
  void OnHit(double damage, int damageUnit) override;
  void OnBreak() override;
  void ReturnToPools() override;

  // Seconds the hit flash lasts (the hit animation).
  float hit_flash = 0;

 protected:
  void Move() override;
  void AfterPlaced() override;
};
