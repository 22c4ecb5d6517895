/*
 * Ties a grid item to its weapon and to the idle earnings. The row decides the role: row 0 fires,
 * the other rows pay coins. SetEnable and SetDisable start and stop the earning, with IsIdleGold
 * keeping the registrations paired, while IsIdlePause records whether the weapon currently follows
 * its row. The hooks are told after the turret's own state has changed.
 */
#include "game/grid/BasePlaneComponent.h"

#include <string>

#include "data/enums/MissionEnums.h"
#include "data/events/MissionEventDispatcher.h"
#include "data/tables/GameTables.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/earning/CurrencyEffects.h"
#include "game/earning/EarningManager.h"
#include "game/earning/GameIdleAction.h"
#include "game/grid/GameManager.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/combat/WeaponBehaviour.h"
#include "game/grid/GameHooks.h"

namespace {
constexpr float kRecoilScale = 1.3f;
constexpr double kRecoilSeconds = 0.1;
}  // namespace

NodeComponent* BasePlaneComponent::Init(const ItemNodeData& data) {
  NodeComponent::Init(data);
  if (sprite_renderer) sprite_renderer->sprite = "turret_" + std::to_string(data.Level);
  IsIdlePause = true;  // the weapon follows its row until the player holds it or a round ends
  if (weapon_behaviour) {
    if (GameTables::IsLoaded()) weapon_behaviour->Init(GameTables::Get().WeaponData.GetWeapon(data.Level), "Enemy");
    // Set only when empty, so a repeated Init keeps a handler that is already there.
    if (!weapon_behaviour->OnShooter) weapon_behaviour->OnShooter = [this] { Recoil(); };
  }
  // Comes after the weapon's Init, so the upgrade level is passed to a weapon that already has its
  // data.
  RefreshLevel();
  return this;
}

NodeComponent* BasePlaneComponent::SetIndex(int xColumn, int yRow) {
  NodeComponent::SetIndex(xColumn, yRow);
  // Row 0 gives no idle coins and an unpaused weapon; row 2, for example, gives idle coins and a
  // paused weapon.
  IsIdleMinerGold = yRow != 0;
  if (weapon_behaviour) weapon_behaviour->IsPauseShooter = yRow != 0;  // only the top row fires
  return this;
}

void BasePlaneComponent::SetEnable() {
  IdleRegister();
  if (weapon_behaviour) weapon_behaviour->Active();
}

void BasePlaneComponent::SetDisable() {
  IdleUnRegister();
  if (weapon_behaviour) weapon_behaviour->DeActive();
}

void BasePlaneComponent::RefreshLevel() {
  NodeComponent::RefreshLevel();
  if (weapon_behaviour) weapon_behaviour->RefreshLevelUpdated(level_upgrade);
}

void BasePlaneComponent::Recoil() {
  engine::Transform* t = transform_renderer ? transform_renderer : &transform();
  // An older recoil still running would keep writing the scale and fight the new one, so rapid
  // shots restart the kick from full size.
  recoil_.kill();
  t->setLocalScale({kRecoilScale, kRecoilScale, kRecoilScale});
  recoil_ = engine().subsystem<engine::TweenManager>().scale(*t, 1.0f, kRecoilSeconds).setEase(engine::Ease::OutBack);
}

engine::Vec3 BasePlaneComponent::GetPosition() const { return transform().position(); }

void BasePlaneComponent::TouchHit() {
  double value = 0;
  int unit = 0;
  // The tap amount comes from a static function, so a tap pays even when no EarningManager exists,
  // unlike EarnCoins.
  EarningManager::GetTapEarning(_ItemNodeData, value, unit);
  CurrencyEffects::FxEarnCoin(engine(), value, unit, GetPosition());
  if (GameManager* grid = GameManager::InstanceIn(engine())) {
    grid->FxTapNode(transform());
    grid->FxGridBurstAt(static_cast<int>(PoolEnums::PoolId::FxTapCoins), GetPosition());
  }
  auto& hooks = engine().subsystem<GameHooks>();
  hooks.Sound(AudioEnums::SoundId::TapOnItem);
  if (auto* missions = MissionEventDispatcher::InstanceIn(engine())) missions->PostEvent(MissionEnums::MissionId::TapOnItem);
  if (engine().random().value() < 0.25f) hooks.Sound(AudioEnums::SoundId::ItemTouchTalk);
  hooks.Tapped(*this);
}

void BasePlaneComponent::EarnCoins() {
  // Top-row turrets are registered for the idle cycle too. Testing the row flag at payout lets a
  // turret change rows without registering again.
  if (!IsIdleMinerGold) return;
  double value = 0;
  int unit = 0;
  if (const EarningManager* earnings = EarningManager::InstanceIn(engine()))
    earnings->GetIdleEarning(_ItemNodeData, value, unit);
  else
    return;
  CurrencyEffects::FxDisplayEarnCoin(engine(), value, unit, GetPosition());
  if (GameManager* grid = GameManager::InstanceIn(engine())) grid->FxTapNode(transform());
}

// Held by the player (forced) a turret fires wherever it stands; otherwise a
// change of state sets the weapon by its row (true) or pauses it (false).
void BasePlaneComponent::SetStatePause(bool state, bool force_resume_state) {
  if (force_resume_state) {
    // Clearing the flag makes a later call with state true count as a change, which puts a
    // released turret back under its row's rule.
    IsIdlePause = false;
    if (weapon_behaviour) weapon_behaviour->Resume();
  } else if (state != IsIdlePause) {
    IsIdlePause = state;
    if (weapon_behaviour) {
      // Resuming goes by the row, so a turret below the top row stays paused even when the state
      // is true.
      if (state) weapon_behaviour->IsPauseShooter = GetIndexY() != 0;
      else weapon_behaviour->Pause();
    }
  }
  // Sent on every call, including those that changed nothing above.
  engine().subsystem<GameHooks>().WeaponPause(*this, state, force_resume_state);
}

void BasePlaneComponent::IdleRegister() {
  // A second call would register the same item twice and count its profit double.
  if (IsIdleGold) return;
  IsIdleGold = true;
  if (auto* idle = GameIdleAction::InstanceIn(engine())) idle->RegisterIdle(this, _ItemNodeData.PerCircleTime);
  if (auto* earnings = EarningManager::InstanceIn(engine())) {
    // Registered before the text is refreshed, so the shown profit already includes this item.
    earnings->RegisterData(_ItemNodeData);
    earnings->RefreshProfitText();
  }
  engine().subsystem<GameHooks>().Enabled(*this);
}

void BasePlaneComponent::IdleUnRegister() {
  // SetDisable and OnDisable can both arrive for one turret; the second finds the flag cleared and
  // removes nothing more.
  if (!IsIdleGold) return;
  IsIdleGold = false;
  if (auto* idle = GameIdleAction::InstanceIn(engine())) idle->UnRegisterIdle(this);
  if (auto* earnings = EarningManager::InstanceIn(engine())) {
    // Takes out the entry that IdleRegister added, so the item data should not change between the
    // two calls without registering again.
    earnings->UnRegisterData(_ItemNodeData);
    earnings->RefreshProfitText();
  }
  engine().subsystem<GameHooks>().Disabled(*this);
}

// A turret taken off the grid (pooled or destroyed) stops earning.
void BasePlaneComponent::OnDisable() { IdleUnRegister(); }
