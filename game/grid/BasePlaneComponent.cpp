#include "game/grid/BasePlaneComponent.h"

#include <string>

#include "data/enums/MissionEnums.h"
#include "data/events/MissionEventDispatcher.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/earning/CurrencyEffects.h"
#include "game/earning/EarningManager.h"
#include "game/earning/GameIdleAction.h"
#include "game/grid/GameManager.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/grid/GameHooks.h"

NodeComponent* BasePlaneComponent::Init(const ItemNodeData& data) {
  NodeComponent::Init(data);
  if (sprite_renderer) sprite_renderer->sprite = "turret_" + std::to_string(data.Level);
  RefreshLevel();
  return this;
}

NodeComponent* BasePlaneComponent::SetIndex(int xColumn, int yRow) {
  NodeComponent::SetIndex(xColumn, yRow);
  IsIdleMinerGold = yRow != 0;
  return this;
}

void BasePlaneComponent::SetEnable() { IdleRegister(); }

void BasePlaneComponent::SetDisable() { IdleUnRegister(); }

void BasePlaneComponent::RefreshLevel() { NodeComponent::RefreshLevel(); }

engine::Vec3 BasePlaneComponent::GetPosition() const { return transform().position(); }

void BasePlaneComponent::TouchHit() {
  double value = 0;
  int unit = 0;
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

void BasePlaneComponent::SetStatePause(bool state, bool force_resume_state) {
  IsIdlePause = state;
  engine().subsystem<GameHooks>().WeaponPause(*this, state, force_resume_state);
}

void BasePlaneComponent::IdleRegister() {
  if (IsIdleGold) return;
  IsIdleGold = true;
  if (auto* idle = GameIdleAction::InstanceIn(engine())) idle->RegisterIdle(this, _ItemNodeData.PerCircleTime);
  if (auto* earnings = EarningManager::InstanceIn(engine())) {
    earnings->RegisterData(_ItemNodeData);
    earnings->RefreshProfitText();
  }
  engine().subsystem<GameHooks>().Enabled(*this);
}

void BasePlaneComponent::IdleUnRegister() {
  if (!IsIdleGold) return;
  IsIdleGold = false;
  if (auto* idle = GameIdleAction::InstanceIn(engine())) idle->UnRegisterIdle(this);
  if (auto* earnings = EarningManager::InstanceIn(engine())) {
    earnings->UnRegisterData(_ItemNodeData);
    earnings->RefreshProfitText();
  }
  engine().subsystem<GameHooks>().Disabled(*this);
}

// A turret taken off the grid (pooled or destroyed) stops earning.
void BasePlaneComponent::OnDisable() { IdleUnRegister(); }
