#pragma once
// Damages the one enemy its cast met.
#include "game/combat/BulletsBehaviour.h"

class NormalBullet : public BulletsBehaviour {
 public:
  void OnHit(engine::Vec3 hit_position) override;
  void GetRealDamage(double& value, int& unit) const;
};
