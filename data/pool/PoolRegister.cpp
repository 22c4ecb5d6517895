/*
 * Builds copies through each entry's factory, parented to this object. Awake makes the starting
 * quantity and parks it in the pool, then joins the manager's register list so that later
 * shortages come back through InstancePool.
 */
#include "data/pool/PoolRegister.h"

#include "data/pool/PoolManager.h"
#include "engine/core/Engine.h"

engine::GameObject* PoolRegister::MakeCopy(const PoolData& entry) {
  if (!entry.poolPrefab) return nullptr;
  return entry.poolPrefab(engine(), &transform());
}

void PoolRegister::Awake() {
  PoolManager* manager = PoolManager::InstanceIn(engine());
  for (const PoolData& entry : pool_data) {
    for (int i = 0; i < entry.quantity; ++i) {
      engine::GameObject* copy = MakeCopy(entry);
      if (copy && manager) manager->SetPools(entry.poolID, copy);
    }
  }
  if (manager) manager->RegisterPoolExtension(this);
}

void PoolRegister::OnDestroy() {
  PoolManager* manager = PoolManager::InstanceIn(engine());
  if (!manager) return;
  manager->RemovePoolExtension(this);
  // Passing false makes the pool forget these kinds without destroying their idle objects itself.
  for (const PoolData& entry : pool_data) manager->RemovePoolKeys(entry.poolID, false);
}

bool PoolRegister::HasEntry(PoolEnums::PoolId id) const {
  for (const PoolData& entry : pool_data)
    if (entry.poolID == id) return true;
  return false;
}

engine::GameObject* PoolRegister::InstancePool(PoolEnums::PoolId id) {
  for (const PoolData& entry : pool_data) {
    if (entry.poolID != id) continue;
    // The first entry for the kind decides: if it may not expand, later entries for the same kind
    // are not tried.
    return entry.IsExpand ? MakeCopy(entry) : nullptr;
  }
  return nullptr;
}
