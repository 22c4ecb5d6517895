#include "app/SimulatedDate.h"

#include <cmath>

#include "engine/core/Engine.h"

void SimulatedDate::Update() {
  // From the running total, so whole milliseconds per frame do not drift.
  if (wall) wall->set(startMillis + std::llround(engine().clock().unscaledTime() * 1000.0));
}
