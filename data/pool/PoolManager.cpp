/*
 * Hands out and takes back pooled objects through one IdleQueue per kind. GetPools tries the queue
 * first and then asks the registers in the order they joined; SetPools puts objects back, creating
 * the queue on first use. Trimming compares each queue's size with the quantities the registers
 * declare. Registers are held by weak references, so one that has been destroyed is skipped.
 */
#include "data/pool/PoolManager.h"

#include <algorithm>

#include "data/pool/PoolRegister.h"
#include "engine/core/Engine.h"

PoolEnums::PoolId PoolManager::checked(PoolEnums::PoolId id) {
  // Called only for its range check; the key it returns is dropped.
  PoolEnums::GetPoolKey(id);
  return id;
}

engine::GameObject* PoolManager::GetPools(PoolEnums::PoolId id, bool enable) {
  engine::GameObject* object = nullptr;
  auto it = pools_.find(checked(id));
  // An idle object destroyed behind the pool's back is dropped, not handed out.
  if (it != pools_.end()) object = it->second.takeOldest();
  // Reached when the kind has no queue or its queue held nothing usable. The new object does not
  // enter the queue until it is returned through SetPools.
  if (!object) object = InstancePool(id);
  if (!object) return nullptr;
  if (object->activeSelf() != enable) object->setActive(enable);
  return object;
}

void PoolManager::SetPools(PoolEnums::PoolId id, engine::GameObject* object) {
  if (!object || !object->alive() || object->pendingDestroy()) return;
  // Queued before it is deactivated: if a handler run by setActive returns the same object again,
  // push finds it in the index and refuses the duplicate.
  pools_[checked(id)].push(*object);
  if (object->activeSelf()) object->setActive(false);
}

void PoolManager::RegisterPoolExtension(PoolRegister* reg) {
  if (!reg) return;
  const bool present = std::any_of(registers_.begin(), registers_.end(), [&](const auto& r) { return r.get() == reg; });
  if (present) return;
  registers_.emplace_back(reg);
  ++size_register_;
}

void PoolManager::RemovePoolExtension(PoolRegister* reg) {
  auto it = std::find_if(registers_.begin(), registers_.end(), [&](const auto& r) { return r.get() == reg; });
  if (it == registers_.end()) return;
  registers_.erase(it);
  --size_register_;
}

void PoolManager::RemovePoolKeys(PoolEnums::PoolId id, bool destroy) {
  auto it = pools_.find(checked(id));
  if (it == pools_.end()) return;
  // Out of the table first: a destroyed object's handlers may return objects to the pool.
  IdleQueue idle = std::move(it->second);
  // The emptied entry is erased too, so HasPoolKey is false until an object of the kind is
  // returned.
  pools_.erase(it);
  if (destroy) idle.forEach([this](engine::GameObject& g) { engine().destroy(&g); });
}

engine::GameObject* PoolManager::InstancePool(PoolEnums::PoolId id) {
  // Copy: a register's factory may create objects (and registers) while we ask.
  const auto registers = registers_;
  for (const auto& r : registers) {
    PoolRegister* reg = r.get();
    if (!reg) continue;
    // The first register that makes an object wins; a null answer passes the request to the next.
    if (engine::GameObject* made = reg->InstancePool(id)) return made;
  }
  return nullptr;
}

size_t PoolManager::IdleCount(PoolEnums::PoolId id) const {
  auto it = pools_.find(checked(id));
  return it == pools_.end() ? 0 : it->second.liveCount();
}

bool PoolManager::HasPoolKey(PoolEnums::PoolId id) const { return pools_.count(checked(id)) != 0; }

namespace {

// The largest quantity any register warms the kind with.
int warmCountOf(const std::vector<engine::WeakRef<PoolRegister>>& registers, PoolEnums::PoolId id) {
  // Starting at 0 keeps the result from going negative, which the callers' casts to size_t need. A
  // kind that no register lists gets 0, so its whole queue counts as surplus.
  int warm = 0;
  for (const auto& r : registers)
    if (const PoolRegister* reg = r.get())
      for (const auto& entry : reg->pool_data)
        if (entry.poolID == id) warm = std::max(warm, entry.quantity);
  return warm;
}

}  // namespace

int PoolManager::TrimAboveWarmCount(int budget) {
  int destroyed = 0;
  for (auto& [id, idle] : pools_) {
    if (destroyed >= budget) break;
    const size_t warm = static_cast<size_t>(warmCountOf(registers_, id));
    // With 9 idle, a warm count of 5 and a budget of 3, the three newest are destroyed and 6
    // remain. Entries whose object is already gone are removed without using up budget.
    while (idle.size() > warm && destroyed < budget) {
      engine::GameObject* g = idle.takeNewest();
      if (g && !g->pendingDestroy()) {
        engine().destroy(g);
        ++destroyed;
      }
    }
  }
  return destroyed;
}

size_t PoolManager::IdleAboveWarmCount() const {
  size_t above = 0;
  for (const auto& [id, idle] : pools_) {
    const size_t warm = static_cast<size_t>(warmCountOf(registers_, id));
    if (idle.size() > warm) above += idle.size() - warm;
  }
  return above;
}
