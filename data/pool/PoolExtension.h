#pragma once
// Class-wide forms of the pool; without a pool manager in the scene they do nothing (and give null).
#include "data/enums/PoolEnums.h"
#include "engine/scene/GameObject.h"

class PoolRegister;

class PoolExtension {
 public:
  static engine::GameObject* GetPool(PoolEnums::PoolId id, bool enable);
  static void SetPool(PoolEnums::PoolId id, engine::GameObject* object);
  static void RegisterPoolExtension(PoolRegister* reg);
  static void RemoverPoolExtension(PoolRegister* reg);
  static void RemovePoolKeyExtension(PoolEnums::PoolId id, bool destroy);
};
