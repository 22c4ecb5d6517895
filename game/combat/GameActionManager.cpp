/*
 * Puts bullets, flashes and damage texts into the fight and carries its rewards into coins,
 * experience and the timed coin bonus. The Instance methods take an object from the pool, set it
 * up and show it, and do nothing when there is no pool manager or no object. The reward methods
 * change the shared PlayerData and Contains values and tell the rest of the game through optional
 * callbacks and posted events.
 */
#include "game/combat/GameActionManager.h"

#include <algorithm>

#include "data/constants/GameConfig.h"
#include "data/enums/ActionEnums.h"
#include "data/enums/EquipmentEnums.h"
#include "data/events/ActionManagerExtension.h"
#include "data/save/UtcTimeText.h"
#include "data/events/MissionEventDispatcher.h"
#include "data/pool/PoolManager.h"
#include "data/save/Contains.h"
#include "data/save/ElapsedSince.h"
#include "data/save/PlayerData.h"
#include "data/tables/GameTables.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/combat/BulletsBehaviour.h"
#include "game/combat/FxTextDamage.h"
#include "game/level/LevelPlayerManager.h"
#include "game/number/Helper.h"

void GameActionManager::InstanceBullets(int level, int level_weapon, engine::Vec3 position_start,
                                        const std::string& tag_enemy, engine::Vec3 angle) {
  // The tables must be loaded before the first shot.
  const BulletsData& data = GameTables::Get().BulletsData.GetBullets(level);
  PoolManager* pools = PoolManager::InstanceIn(engine());
  engine::GameObject* object = pools ? pools->GetPools(data.BulletId, false) : nullptr;
  if (!object) return;
  BulletsBehaviour* bullet = object->getComponent<BulletsBehaviour>();
  if (!bullet) return;
  // Set before Init, which reads the speed from these properties. The pool id is what later brings
  // the bullet back to the right pool.
  bullet->BulletsProperty = data;
  bullet->pool_id = data.BulletId;
  bullet->Init(position_start, angle, tag_enemy, level_weapon);
  bullet->Register();
  object->setActive(true);
}

void GameActionManager::InstanceMuzzle(engine::Vec3 position, engine::Vec3 localEulerAngles) {
  PoolManager* pools = PoolManager::InstanceIn(engine());
  engine::GameObject* object = pools ? pools->GetPools(PoolEnums::PoolId::Muzzle, false) : nullptr;
  if (!object) return;
  object->transform().setPosition(position);
  object->transform().setLocalRotationZ(localEulerAngles.z);
  // Shown last, because enabling the object starts its FxBurst and the flash should already be in
  // place.
  object->setActive(true);
}

void GameActionManager::InstanceFx(PoolEnums::PoolId id, engine::Vec3 position) {
  PoolManager* pools = PoolManager::InstanceIn(engine());
  engine::GameObject* object = pools ? pools->GetPools(id, false) : nullptr;
  if (!object) return;
  object->transform().setPosition(position);
  object->setActive(true);
}

void GameActionManager::ShowText(PoolEnums::PoolId id, engine::Vec3 position, std::string_view value) {
  PoolManager* pools = PoolManager::InstanceIn(engine());
  // Asked for with true, and no setActive follows: the animation starts in Init and not on
  // enabling.
  engine::GameObject* object = pools ? pools->GetPools(id, true) : nullptr;
  if (!object) return;
  if (FxTextDamage* fx = object->getComponent<FxTextDamage>()) {
    fx->PoolId = id;
    fx->Init(position, value);
  }
}

void GameActionManager::InstanceFxTextDamage(engine::Vec3 position, std::string_view value) {
  ShowText(PoolEnums::PoolId::FxTextDamage, position, value);
}

void GameActionManager::InstanceFxCritTextDamage(engine::Vec3 position, std::string_view value) {
  ShowText(PoolEnums::PoolId::FxTextCritDamage, position, value);
}

void GameActionManager::EarnEnemyCoins(double amount, int unit, engine::Vec3 position) {
  if (enemy_destroyed) enemy_destroyed();
  if (real_earning) real_earning(amount, unit);
  // A display callback replaces the direct payment: when one is set, the balance is not touched
  // here, while real_earning has been told either way.
  if (display_earn_coin) {
    display_earn_coin(amount, unit, position);
    return;
  }
  Helper::AddValue(PlayerData::Coins, PlayerData::CoinUnit, amount, unit);
}

void GameActionManager::LoadLevelParameter() {
  if (GameTables::IsLoaded()) Contains::ExpNeedReach = GameTables::Get().LevelData.GetExpWithLevel(PlayerData::Level);
}

void GameActionManager::SetExp(int exp) {
  if (PlayerData::Level == GameConfig::_MaxLevel) return;
  PlayerData::Exp += exp;
  if (PlayerData::Exp >= Contains::ExpNeedReach) {
    // Paid before LevelUp, which replaces ExpNeedReach with the next level's cost. With 90 held,
    // 30 earned and 100 needed, 20 carry over. One call gains at most one level.
    PlayerData::Exp -= Contains::ExpNeedReach;
    LevelUp();
  }
  PlayerData::SaveExp();
  if (update_exp_display) update_exp_display();
}

void GameActionManager::LevelUp() {
  // The inner max keeps the upper bound from falling below 0, since std::clamp needs its bounds in
  // order.
  PlayerData::Level = std::clamp(PlayerData::Level + 1, 0, std::max(0, GameConfig::_MaxLevel));
  PlayerData::SaveLevel();
  if (update_exp_display) update_exp_display();
  // The cost is looked up by level, so this must follow the change of Level.
  LoadLevelParameter();
  if (open_cells_for_level) open_cells_for_level();
  if (LevelPlayerManager* panel = LevelPlayerManager::InstanceIn(engine())) panel->Init(PlayerData::Level);
  if (MissionEventDispatcher* missions = MissionEventDispatcher::InstanceIn(engine()))
    missions->PostEvent(MissionEnums::MissionId::ReachLevel);
}

int GameActionManager::MultiRewardCoinsRemaining(int64_t now) {
  const int64_t total = PlayerData::TotalTimeMultiRewardCoins;
  // With a total of 600 s and 250 s elapsed, 350 remain. The result is clamped in 64 bits before
  // it is narrowed to int.
  const int64_t left = total - ElapsedSince::Measure(PlayerData::_LastTimeMultiRewardCoins, now, total).seconds;
  return static_cast<int>(std::clamp<int64_t>(left, 0, GameConfig::MaxTimeMultiRewardCoins));
}

void GameActionManager::SetMultiRewardCoins(int seconds) {
  const int64_t now = engine().wallClock().nowUnixMillis() / 1000;
  // Must come before the start time is chosen. With a total of 600 and 900 s elapsed, adding 300
  // to the old period would give 900 and leave nothing; cleared to 0, the period starts again from
  // now.
  if (PlayerData::TotalTimeMultiRewardCoins != 0 && MultiRewardCoinsRemaining(now) < 1) {
    PlayerData::TotalTimeMultiRewardCoins = 0;  // a period that is over does not take the new seconds
  }
  if (PlayerData::TotalTimeMultiRewardCoins == 0) {
    PlayerData::_LastTimeMultiRewardCoins = UtcTimeText::Format(now);
    PlayerData::SaveLastTimeMultiRewardCoins();
  }
  // A running period keeps its start and only its total changes: 600 with 200 s elapsed, plus 300,
  // gives 900 and leaves 700.
  PlayerData::TotalTimeMultiRewardCoins =
      std::clamp(PlayerData::TotalTimeMultiRewardCoins + seconds, 0, GameConfig::MaxTimeMultiRewardCoins);
  PlayerData::SaveTotalTimeMultiRewardCoins();
  const float upgrade = GameTables::IsLoaded() ? GameTables::Get().MultiRewardData.UpgradeValue : 0.0f;
  Contains::MultiRewardFromLuckyWheel = PlayerData::TotalTimeMultiRewardCoins >= 1 ? 1 + upgrade : 0.0f;
  // Posted after the total and the multiplier are set, so listeners that read them see the new
  // values.
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUIEquipments,
                                          EquipmentEnums::GetKey(EquipmentEnums::AbilityId::MultiRewardCoins));
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::UpdateEarningCoins);
}
