#include "game/combat/BulletsManager.h"

#include <algorithm>

#include "engine/core/Engine.h"

void BulletsManager::Register(IBullets* bullet) {
  iBullets.push_back(bullet);
  ++size_bullets;
}

void BulletsManager::UnRegister(IBullets* bullet) {
  auto it = std::find(iBullets.begin(), iBullets.end(), bullet);
  if (it == iBullets.end()) return;
  iBullets.erase(it);
  --size_bullets;
}

void BulletsManager::StepBullets() {
  // A bullet that leaves during its own step shifts the later ones down; the
  // one moved into its place waits for the next step.
  for (int index = 0; index < size_bullets; ++index) {
    IBullets* bullet = iBullets[static_cast<size_t>(index)];
    bullet->IUpdate();
    bullet->IRenderer();
  }
}

void BulletsManager::LateUpdate() {
  if (!IsUpdate) return;
  pending_ += engine().clock().deltaTime();
  int steps = 0;
  while (pending_ >= kStepSeconds && steps < kMaxStepsPerFrame) {
    pending_ -= kStepSeconds;
    StepBullets();
    ++steps;
  }
  if (pending_ > kStepSeconds) pending_ = kStepSeconds;
}
