#pragma once
// The game scene's object pool: idle objects by kind, filled by the pool
// registers and expanded through them on demand.
#include <unordered_map>
#include <vector>

#include "data/enums/PoolEnums.h"
#include "data/pool/IdleQueue.h"
#include "engine/core/Object.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/scene/GameObject.h"

class PoolRegister;

class PoolManager : public engine::SingletonBehaviour<PoolManager> {
 public:
  // An idle object of the kind (the oldest first), else a new one from an
  // expandable register, else null. Its active state is set to `enable`.
  engine::GameObject* GetPools(PoolEnums::PoolId id, bool enable);
  // Takes the object back as idle (once) and deactivates it.
  void SetPools(PoolEnums::PoolId id, engine::GameObject* object);

  void RegisterPoolExtension(PoolRegister* reg);
  void RemovePoolExtension(PoolRegister* reg);
  // Forgets the kind, destroying its idle objects first when asked.
  void RemovePoolKeys(PoolEnums::PoolId id, bool destroy);
  engine::GameObject* InstancePool(PoolEnums::PoolId id);

  // Destroys idle objects above each kind's warm count (the quantity its
  // register made at start), at most `budget` of them; returns how many.
  int TrimAboveWarmCount(int budget);
  // Idle objects above their warm count, summed over the kinds.
  size_t IdleAboveWarmCount() const;

  size_t IdleCount(PoolEnums::PoolId id) const;
  bool HasPoolKey(PoolEnums::PoolId id) const;
  int RegisterCount() const { return size_register_; }

 private:
  // Throws std::out_of_range for a kind outside the table, as the pool keys do.
  static PoolEnums::PoolId checked(PoolEnums::PoolId id);

  std::unordered_map<PoolEnums::PoolId, IdleQueue> pools_;
  std::vector<engine::WeakRef<PoolRegister>> registers_;
  int size_register_ = 0;
};
