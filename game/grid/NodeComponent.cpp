/*
 * Gives grid objects their identity, position and way back to the pool. Init stores the data and
 * draws a new id, and the setters return this so that calls can be chained.
 */
#include "game/grid/NodeComponent.h"

#include "data/pool/PoolManager.h"
#include "data/save/PlayerData.h"
#include "engine/scene/GameObject.h"

int NodeComponent::NextId() {
  static int next = 0;
  // Counting starts at 1, so the field's default of 0 never matches an id handed out here.
  return ++next;
}

NodeComponent* NodeComponent::Init(const ItemNodeData& data) {
  _ItemNodeData = data;
  _IndexId = NextId();
  return this;
}

engine::Vec3 NodeComponent::GetPosition() { return transform().position(); }

NodeComponent* NodeComponent::SetPosition(engine::Vec3 position) {
  transform().setPosition(position);
  return this;
}

NodeComponent* NodeComponent::SetIndex(int xColumn, int yRow) {
  _XColumn = xColumn;
  _YRow = yRow;
  return this;
}

void NodeComponent::RefreshLevel() {
  level_upgrade = PlayerData::GetNumberUpgradeItemProfitCoefficient(_ItemNodeData.Level);
}

void NodeComponent::ReturnToPool() {
  // GetPoolId is virtual, so a derived type can choose its pool; when the engine has no
  // PoolManager the object stays as it is.
  if (PoolManager* pool = PoolManager::InstanceIn(engine())) pool->SetPools(GetPoolId(), &gameObject());
}
