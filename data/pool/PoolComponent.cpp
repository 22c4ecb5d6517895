/*
 * Adds up frame time from each enable and hands the object to the pool once the duration is
 * reached; the timer stops first, so one activation gives one timed return.
 */
#include "data/pool/PoolComponent.h"

#include "data/pool/PoolExtension.h"
#include "engine/core/Engine.h"

void PoolComponent::OnEnable() {
  running_ = false;
  if (duration < 0.01f) return;
  elapsed_ = 0;
  running_ = true;
}

void PoolComponent::OnDisable() { running_ = false; }

void PoolComponent::Update() {
  if (!running_) return;
  elapsed_ += engine().clock().deltaTime();
  if (elapsed_ < duration) return;
  running_ = false;
  PoolExtension::SetPool(poolID, &gameObject());
}

void PoolComponent::ReturnPools() { PoolExtension::SetPool(poolID, &gameObject()); }
