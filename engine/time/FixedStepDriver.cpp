#include "engine/time/FixedStepDriver.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/time/WallClock.h"

namespace engine {

FixedStepDriver::FixedStepDriver(Engine& engine, double dt, ManualWallClock* wall)
    : engine_(engine), wall_(wall), dt_(dt > 0 ? dt : 1.0 / 60.0) {}

void FixedStepDriver::setDt(double dt) {
  if (dt > 0) dt_ = dt;
}

void FixedStepDriver::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    seconds_ += dt_;
    ++frames_;
    // Rounded from the run's total rather than per frame, so the wall clock does
    // not drift; moves made by hand in between are kept.
    const int64_t ms = std::llround(seconds_ * 1000.0);
    if (wall_) wall_->advanceMillis(ms - wallMillis_);
    wallMillis_ = ms;
    engine_.step(dt_);
  }
}

void FixedStepDriver::runSeconds(double seconds) {
  if (!(seconds > 0)) return;
  step(static_cast<int>(std::llround(seconds / dt_)));
}

}  // namespace engine
