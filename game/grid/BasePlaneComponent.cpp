#include "game/grid/BasePlaneComponent.h"

#include <string>

#include "engine/core/Engine.h"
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

void BasePlaneComponent::TouchHit() { engine().subsystem<GameHooks>().Tapped(*this); }

void BasePlaneComponent::SetStatePause(bool state, bool force_resume_state) {
  IsIdlePause = state;
  engine().subsystem<GameHooks>().WeaponPause(*this, state, force_resume_state);
}

void BasePlaneComponent::IdleRegister() {
  if (IsIdleGold) return;
  IsIdleGold = true;
  engine().subsystem<GameHooks>().Enabled(*this);
}

void BasePlaneComponent::IdleUnRegister() {
  if (!IsIdleGold) return;
  IsIdleGold = false;
  engine().subsystem<GameHooks>().Disabled(*this);
}

// A turret taken off the grid (pooled or destroyed) stops earning.
void BasePlaneComponent::OnDisable() { IdleUnRegister(); }
