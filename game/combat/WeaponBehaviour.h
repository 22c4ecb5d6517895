#pragma once
// A turret's weapon: while active it fires a volley every FireRate seconds
// (a quarter less during a speed-up), the first one a full interval after
// activation; a paused weapon skips its volleys. A volley is one fan of
// bullets per muzzle, centred on the muzzle's direction.
#include <functional>
#include <string>
#include <vector>

#include "data/tables/WeaponData.h"
#include "engine/math/Vec.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

class WeaponBehaviour : public engine::Behaviour {
 public:
  std::vector<engine::Transform*> transform_holder;
  float max_angle_each_bullet = 10;
  float min_angle_each_bullet = 10;
  std::function<void()> OnShooter;
  bool IsActiveShooter = false;
  bool IsPauseShooter = false;
  std::string enemy_Tag = "Enemy";
  WeaponData::WeaponProperty WeaponProperty;
  engine::RoutineHandle handle_shooter;
  engine::Vec3 position_shooter{};
  int weapon_level_updated = 0;

  void Init(WeaponData::WeaponProperty data, const std::string& tag_enemy);
  void Active();
  void DeActive();
  void Pause() { IsPauseShooter = true; }
  void Resume() { IsPauseShooter = false; }
  void RefreshLevelUpdated(int level) { weapon_level_updated = level; }
  void Fire();

  // Seconds between volleys at the current speed-up.
  float Interval() const;
  // Angle of bullet i of a fan of n around the muzzle's direction.
  static float FanAngle(float muzzle_degrees, float step, int i, int n) {
    return muzzle_degrees + step * static_cast<float>(i) - step * static_cast<float>(n - 1) * 0.5f;
  }

  void OnDisable() override { IsActiveShooter = false; }

 private:
  engine::Routine FireLoop();
};
