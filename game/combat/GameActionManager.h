#pragma once
// The game scene's shared effects and actions: bullets, muzzle flashes,
// damage texts, sparks and explosions from the pools; enemy coin drops;
// experience and player levels. Parts of the scene built elsewhere reach in
// through the hooks below, which the scene fills when it is built; an empty
// hook leaves that part out.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data/enums/AudioEnums.h"
#include "data/enums/PoolEnums.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/math/Vec.h"

class GameActionManager : public engine::SingletonBehaviour<GameActionManager> {
 public:
  // --- hooks ---------------------------------------------------------------
  std::function<void(AudioEnums::SoundId)> play_sound;
  // The earning bonuses applied to an amount in place.
  std::function<void(double&, int&)> real_earning;
  // Shows the amount floating at the position and credits it; without it the coins are credited directly.
  std::function<void(double, int, engine::Vec3)> display_earn_coin;
  // More grid cells for the new player level.
  std::function<void()> open_cells_for_level;
  // The experience bar and level text.
  std::function<void()> update_exp_display;
  // An enemy shot down (its gold is about to drop).
  std::function<void()> enemy_destroyed;

  // --- bullets and effects -----------------------------------------------
  void InstanceBullets(int level, int level_weapon, engine::Vec3 position_start, const std::string& tag_enemy,
                       engine::Vec3 angle);
  void InstanceMuzzle(engine::Vec3 position, engine::Vec3 localEulerAngles);
  void InstanceFxTextDamage(engine::Vec3 position, std::string_view value);
  void InstanceFxCritTextDamage(engine::Vec3 position, std::string_view value);
  void InstanceFxHitDamage(engine::Vec3 position) { InstanceFx(PoolEnums::PoolId::FxExplodeNormalBullet, position); }
  void InstanceFxExplodeRocket(engine::Vec3 position) { InstanceFx(PoolEnums::PoolId::FxExplodeRocketBullet, position); }
  void InstanceFxExplodeTrap(engine::Vec3 position) { InstanceFx(PoolEnums::PoolId::FxTrapExplode, position); }
  // Any pooled one-shot effect at a position (it returns to its pool on its own).
  void InstanceFx(PoolEnums::PoolId id, engine::Vec3 position);
  void PlaySound(AudioEnums::SoundId id) {
    if (play_sound) play_sound(id);
  }

  // --- coins, experience, levels ------------------------------------------
  void EarnEnemyCoins(double amount, int unit, engine::Vec3 position);
  // One level per call at most; the surplus stays; nothing at the maximum level.
  void SetExp(int exp);
  void LevelUp();
  // The experience the current level needs, from the level table.
  static void LoadLevelParameter();

  // --- coin multiplier -----------------------------------------------------
  // Adds seconds to the multiplier's period (at most 120 in all); a period
  // that is empty or already over starts now. Sets the factor and posts it.
  void SetMultiRewardCoins(int seconds);
  // Seconds of the period left at a moment, within 0..120 (a period start
  // in the future counts as just started).
  static int MultiRewardCoinsRemaining(int64_t nowSeconds);

 private:
  void ShowText(PoolEnums::PoolId id, engine::Vec3 position, std::string_view value);
};
