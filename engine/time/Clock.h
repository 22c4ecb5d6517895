#pragma once
// Frame time for one engine. Every frame the driver hands in the real time that
// passed; the clock derives the game-time delta from it (scaled by timeScale,
// zero while paused) and keeps the running totals. Game logic reads deltaTime;
// delays that must ignore pauses and time scale read unscaledDeltaTime.
// Elapsed times are doubles so that long sessions do not drift. Two drivers
// feed it: FixedStepDriver (tests and headless runs, a constant step) and
// FramePacer (engine/platform/headless, real time at a frame rate).
#include <cstdint>

#include "engine/time/WallClock.h"

namespace engine {

class Clock {
 public:
  explicit Clock(WallClock& wall) : wall_(&wall) {}

  // Called by the engine at the start of each frame with the real seconds elapsed.
  void beginFrame(double realDt);

  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  uint64_t frameCount() const { return frameCount_; }
  double time() const { return time_; }                  // game time since start
  double unscaledTime() const { return unscaledTime_; }  // real time since start

  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  bool paused() const { return paused_; }
  void setPaused(bool p) { paused_ = p; }

  const WallClock& wall() const { return *wall_; }
  int64_t utcNowMillis() const { return wall_->nowUnixMillis(); }
  void setWallClock(WallClock& wall) { wall_ = &wall; }

 private:
  WallClock* wall_;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  uint64_t frameCount_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  float timeScale_ = 1;
  bool paused_ = false;
};

}  // namespace engine
