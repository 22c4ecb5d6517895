#pragma once
// A scene object that fills the pool with copies of its templates when it is
// created, and makes more on demand for the kinds that may expand. A template
// is a factory that builds one object under the given parent.
#include <functional>
#include <vector>

#include "data/enums/PoolEnums.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class PoolRegister : public engine::Behaviour {
 public:
  using PoolPrefab = std::function<engine::GameObject*(engine::Engine& engine, engine::Transform* parent)>;

  struct PoolData {
    PoolEnums::PoolId poolID = PoolEnums::PoolId::None;
    PoolPrefab poolPrefab;
    int quantity = 0;
    bool IsExpand = false;
  };

  PoolRegister() = default;
  explicit PoolRegister(std::vector<PoolData> data) : pool_data(std::move(data)) {}

  // The entries; set them before the object becomes active (or pass them to the constructor).
  std::vector<PoolData> pool_data;

  // One new copy of the kind as this register's child, or null when this
  // register has no entry for it or its entry may not expand.
  engine::GameObject* InstancePool(PoolEnums::PoolId id);
  bool HasEntry(PoolEnums::PoolId id) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::GameObject* MakeCopy(const PoolData& entry);
};
