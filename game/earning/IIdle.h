#pragma once
// A grid item that earns coins on a timer. It must unregister (IdleUnRegister)
// before it is disabled or destroyed; its cycle holds a plain pointer to it.
#include "engine/math/Vec.h"

class IIdle {
 public:
  virtual ~IIdle() = default;
  virtual void IdleRegister() = 0;
  virtual void IdleUnRegister() = 0;
  virtual void EarnCoins() = 0;
  virtual engine::Vec3 GetPosition() const = 0;
  // True while it is not registered: its cycle then ends.
  virtual bool IsStop() const = 0;
};
