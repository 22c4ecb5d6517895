#pragma once
// The game's timed sequences that belong to no object: round-end and
// next-round sequences, banner waits, gates that reopen after a few seconds.
// A sequence is a Routine run on the engine's RoutineScheduler, so it uses the
// same waits (seconds of game or real time, one frame, a condition, another
// sequence) and resumes at the same point of the frame:
//
//   auto& timers = engine.subsystem<TimerService>();
//   RoutineHandle h = timers.runSequence(ShowBanner());
//   ... co_await TimerService::waitUntilDone(h);   // inside another sequence
//   timers.stopSequence(h);
//
// A sequence belongs to the scene that was active when it started and is
// stopped when that scene is replaced (its code usually reaches the scene's
// managers); a persistent one runs until it ends or is stopped.
#include <cstddef>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineWait.h"
#include "engine/time/TimeMode.h"

namespace engine {

class Engine;
class RoutineScheduler;

class TimerService final : public EngineSubsystem {
 public:
  explicit TimerService(Engine& engine);

  // Runs at once up to the sequence's first wait.
  RoutineHandle runSequence(Routine sequence, bool persistent = false);
  // No-op for a sequence that has ended (or a handle that names nothing).
  void stopSequence(RoutineHandle h);
  void stopAll();
  bool isRunning(RoutineHandle h) const;
  size_t runningCount() const;

  static RoutineWait waitForSeconds(double seconds, TimeMode mode = TimeMode::Game) {
    return engine::waitForSeconds(seconds, mode);
  }
  static RoutineWait waitForOneFrame() { return nextFrame(); }
  static RoutineWait waitUntilDone(RoutineHandle h) { return waitForRoutine(h); }

 private:
  struct Entry {
    RoutineHandle handle;
    int sceneId;
    bool persistent;
  };
  void onSceneChanged();
  void prune();

  Engine& engine_;
  RoutineScheduler& scheduler_;
  std::vector<Entry> entries_;
};

}  // namespace engine
