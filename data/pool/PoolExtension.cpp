/*
 * Stateless forwarding to the pool manager singleton, which is looked up again on each call, so no
 * manager pointer is kept between calls. Only GetPool returns anything; after the others a caller
 * cannot tell whether a manager was there.
 */
#include "data/pool/PoolExtension.h"

#include "data/pool/PoolManager.h"

engine::GameObject* PoolExtension::GetPool(PoolEnums::PoolId id, bool enable) {
  PoolManager* m = PoolManager::Instance();
  return m ? m->GetPools(id, enable) : nullptr;
}

void PoolExtension::SetPool(PoolEnums::PoolId id, engine::GameObject* object) {
  if (PoolManager* m = PoolManager::Instance()) m->SetPools(id, object);
}

void PoolExtension::RegisterPoolExtension(PoolRegister* reg) {
  if (PoolManager* m = PoolManager::Instance()) m->RegisterPoolExtension(reg);
}

void PoolExtension::RemoverPoolExtension(PoolRegister* reg) {
  if (PoolManager* m = PoolManager::Instance()) m->RemovePoolExtension(reg);
}

void PoolExtension::RemovePoolKeyExtension(PoolEnums::PoolId id, bool destroy) {
  if (PoolManager* m = PoolManager::Instance()) m->RemovePoolKeys(id, destroy);
}
