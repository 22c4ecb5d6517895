#pragma once
// A rocket: damages every enemy within `size_explode` of where it hit, and
// always explodes, whether or not anyone was in range.
#include <vector>

#include "game/combat/BulletsBehaviour.h"

class RockBullet : public BulletsBehaviour {
 public:
  float size_explode = 1.0f;

  void OnHit(engine::Vec3 hit_position) override;
  void GetRealDamage(double& value, int& unit) const;

  void Awake() override;

 private:
  std::vector<engine::Collider2D*> in_range_;  // reused between hits
};
