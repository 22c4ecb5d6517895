#pragma once
// "Every n seconds" for a routine, without drift:
//
//   Periodic every(0.5);             // game time; TimeMode::Real for real time
//   for (;;) {
//     co_await every.next();
//     earn(every.covered());         // periods this resume stands for
//   }
//
// The due times are start + k * n, start being the time of the first next(),
// so the overshoot of one frame counts toward the next period instead of
// being lost: Periodic(1.0 / 60) at 60 frames per second resumes every frame,
// Periodic(0.0167) 59 times a second. A frame that passes several due times
// resumes the routine once; covered() says how many periods it stands for
// (a reward multiplies by it, a gun fires once). A period that is not above 0
// means every frame. As with every wait, never in the frame that started it.
// One Periodic per routine; it lives in the routine's frame.
#include "engine/routine/RoutineWait.h"
#include "engine/time/TimeMode.h"

namespace engine {

class Clock;
class RoutineScheduler;

class Periodic {
 public:
  explicit Periodic(double seconds, TimeMode mode = TimeMode::Game) : period_(seconds), mode_(mode) {}

  // The wait until the next due time.
  RoutineWait next() { return RoutineWait{RoutineWait::Kind::Periodic, mode_, 0, {}, this}; }
  // Due times the latest resume reached: 1 normally, more after a long frame
  // (0 before the first resume).
  long long covered() const { return covered_; }

  double period() const { return period_; }
  TimeMode mode() const { return mode_; }

 private:
  friend class RoutineScheduler;
  friend struct RoutineWait;
  // The due time of the wait being started (the first one starts the grid).
  double dueFrom(const Clock& clock);
  // Counts the due times reached and moves to the first one still ahead.
  void resumed();

  double now() const;

  double period_;
  TimeMode mode_;
  const Clock* clock_ = nullptr;
  double due_ = 0;
  long long covered_ = 0;
  bool started_ = false;
};

}  // namespace engine
