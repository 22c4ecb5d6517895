/*
 * Fires a turret's volleys from a routine. Active starts FireLoop, which waits one interval, fires
 * unless paused, and repeats until IsActiveShooter clears; DeActive also stops the routine through
 * its handle.
 */
#include "game/combat/WeaponBehaviour.h"

#include "data/save/Contains.h"
#include "engine/core/Engine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/RoutineWait.h"
#include "game/combat/CombatRandom.h"
#include "game/combat/GameActionManager.h"

void WeaponBehaviour::Init(WeaponData::WeaponProperty data, const std::string& tag_enemy) {
  WeaponProperty = data;
  enemy_Tag = tag_enemy;
}

float WeaponBehaviour::Interval() const {
  // SpeedUpTimes is the fraction taken off: a FireRate of 2 with 0.25 gives 1.5 seconds.
  return WeaponProperty.FireRate - Contains::SpeedUpTimes * WeaponProperty.FireRate;
}

void WeaponBehaviour::Active() {
  if (IsActiveShooter) return;
  IsActiveShooter = true;
  handle_shooter = startRoutine(FireLoop());
  if (!handle_shooter) IsActiveShooter = false;  // not active in the scene: nothing runs
}

void WeaponBehaviour::DeActive() {
  if (!IsActiveShooter) return;
  IsActiveShooter = false;
  stopRoutine(handle_shooter);
}

engine::Routine WeaponBehaviour::FireLoop() {
  while (true) {
    // The interval is read anew on each pass, so a changed speed-up counts from the next wait.
    co_await engine::waitForSeconds(Interval());
    if (!IsPauseShooter) Fire();
    if (!IsActiveShooter) co_return;
  }
}

void WeaponBehaviour::Fire() {
  GameActionManager* actions = GameActionManager::InstanceIn(engine());
  if (!actions) return;
  engine::Random& random = CombatRandom::Of(engine());
  const int n = WeaponProperty.NumberBullets;
  for (engine::Transform* muzzle : transform_holder) {
    position_shooter = muzzle->position();
    // One step is drawn per muzzle, which keeps its fan evenly spaced: base 90, step 10 and three
    // bullets give 80, 90 and 100 degrees.
    const float step = random.range(min_angle_each_bullet, max_angle_each_bullet);
    const float base = muzzle->localRotationZ();
    for (int i = 0; i < n; ++i)
      actions->InstanceBullets(WeaponProperty.Level, weapon_level_updated, position_shooter, enemy_Tag,
                               {0, 0, FanAngle(base, step, i, n)});
    actions->InstanceMuzzle(position_shooter, {0, 0, base});
  }
  if (OnShooter) OnShooter();
  actions->PlaySound(AudioEnums::SoundId::Shoot);
}
