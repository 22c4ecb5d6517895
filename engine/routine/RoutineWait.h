#pragma once
// The waits a routine can `co_await`: the next frame, seconds of game time
// (frozen while the time scale is 0 or the game is paused), seconds of real
// time, or the end of another routine. Waits for seconds resume in the first
// frame at or past the due time, never in the frame that started the wait;
// waiting for 0 seconds or for the next frame resumes in the next frame.
// Predicates (until/while) live in PredicateWait.h.
#include <cstdint>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/time/TimeMode.h"

namespace engine {

struct RoutineWait {
  enum class Kind : uint8_t { NextFrame, Seconds, Routine };
  Kind kind = Kind::NextFrame;
  TimeMode mode = TimeMode::Game;
  double seconds = 0;
  RoutineHandle other;

  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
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
