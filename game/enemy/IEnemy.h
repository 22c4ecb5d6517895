#pragma once
// What the enemy manager drives on every live enemy, in its two passes.
#include "data/enums/EnemyEnums.h"

class IEnemy {
 public:
  virtual ~IEnemy() = default;
  virtual void IUpdate() = 0;
  virtual void IRenderer() = 0;
  virtual EnemyEnums::EnemyId GetEnemyId() const = 0;
  virtual void Remove() = 0;
};
