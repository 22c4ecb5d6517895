/*
 * Keeps due times on a fixed grid: dueFrom supplies the clock and sets the first one, and resumed
 * counts the periods passed and moves on.
 */
#include "engine/routine/Periodic.h"

#include "engine/time/Clock.h"

namespace engine {

double Periodic::now() const { return mode_ == TimeMode::Real ? clock_->unscaledTime() : clock_->time(); }

double Periodic::dueFrom(const Clock& clock) {
  clock_ = &clock;
  if (!started_) {
    started_ = true;
    due_ = now() + period_;
  }
  return due_;
}

void Periodic::resumed() {
  if (!(period_ > 0)) {
    covered_ = 1;
    return;
  }
  if (!clock_) return;
  const double behind = now() + kRoutineTimeSlack - due_;
  if (behind < 0) {
    covered_ = 0;
    return;
  }
  // With a period of 0.5 and 1.2 behind, this counts 3 and moves due_ by 1.5.
  covered_ = static_cast<long long>(behind / period_) + 1;
  due_ += static_cast<double>(covered_) * period_;
}

}  // namespace engine
