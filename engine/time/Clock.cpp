/*
 * Turns each frame's real seconds into game and real deltas and adds them to the totals.
 */
#include "engine/time/Clock.h"

namespace engine {

void Clock::beginFrame(double realDt) {
  // Keeps both totals from running backwards.
  if (realDt < 0) realDt = 0;
  unscaledDeltaTime_ = static_cast<float>(realDt);
  const double scaled = paused_ ? 0.0 : realDt * timeScale_;
  deltaTime_ = static_cast<float>(scaled);
  time_ += scaled;
  unscaledTime_ += realDt;
  ++frameCount_;
}

}  // namespace engine
