#pragma once
// The waits a routine can `co_await`: the next frame, seconds of game time
// (frozen while the time scale is 0 or the game is paused), seconds of real
// time, or the end of another routine. Waits for seconds resume in the first
// frame at or past the due time, never in the frame that started the wait;
// waiting for 0 seconds or for the next frame resumes in the next frame.
// Predicates (until/while) live in PredicateWait.h.
//
// Waits are exact, and that is a trap for "about one frame": at 60 frames per
// second a frame is 1/60 = 0.016666... s, shorter than 0.0167 s, so a loop
// that waits 0.0167 s resumes every second frame (30 times a second), and a
// loop that waits n seconds drifts by the overshoot of every wait. Say what
// is meant instead:
//   every frame      co_await nextFrame();
//   every n seconds  Periodic every(n);  for (;;) { co_await every.next(); ... }
//                    (due times stay on start + k * n: the overshoot counts
//                    toward the next period; see Periodic.h)
#include <cstdint>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/time/TimeMode.h"

namespace engine {

class Periodic;

// Game and real time are sums of per-frame deltas; without a little slack ten
// frames of 0.1 s would fall just short of a one-second wait.
inline constexpr double kRoutineTimeSlack = 1e-7;

struct RoutineWait {
  enum class Kind : uint8_t { NextFrame, Seconds, Routine, Periodic };
  Kind kind = Kind::NextFrame;
  TimeMode mode = TimeMode::Game;
  double seconds = 0;
  RoutineHandle other;
  engine::Periodic* periodic = nullptr;  // Kind::Periodic: the schedule to advance

  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h);
  void await_resume() const noexcept;
};

inline RoutineWait nextFrame() { return RoutineWait{}; }
inline RoutineWait waitForSeconds(double seconds) {
  return RoutineWait{RoutineWait::Kind::Seconds, TimeMode::Game, seconds, {}};
}
inline RoutineWait waitForSecondsRealtime(double seconds) {
  return RoutineWait{RoutineWait::Kind::Seconds, TimeMode::Real, seconds, {}};
}
inline RoutineWait waitForSeconds(double seconds, TimeMode mode) {
  return RoutineWait{RoutineWait::Kind::Seconds, mode, seconds, {}};
}
// Resumes at once when the routine has already ended (or never existed).
inline RoutineWait waitForRoutine(RoutineHandle other) {
  return RoutineWait{RoutineWait::Kind::Routine, TimeMode::Game, 0, other};
}

}  // namespace engine
