#pragma once
// Steps an engine with a constant frame time, as tests and the headless
// runner do: every frame has the same real delta, and a ManualWallClock, when
// given, moves with the frames so dates follow the simulated time. Runs are
// repeatable: the same frames give the same results on any machine. Real-time
// pacing lives in FramePacer (engine/platform/headless).
#include <cstdint>

namespace engine {

class Engine;
class ManualWallClock;

class FixedStepDriver {
 public:
  explicit FixedStepDriver(Engine& engine, double dt = 1.0 / 60.0, ManualWallClock* wall = nullptr);

  void step(int frames = 1);
  // Whole frames covering `seconds` (rounded to the nearest frame).
  void runSeconds(double seconds);
  // Steps until `done` returns true or maxFrames have run; true when it did.
  template <class F>
  bool runUntil(F&& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      step();
    }
    return static_cast<bool>(done());
  }

  double dt() const { return dt_; }
  void setDt(double dt);
  uint64_t frames() const { return frames_; }
  double seconds() const { return seconds_; }

 private:
  Engine& engine_;
  ManualWallClock* wall_;
  double dt_;
  uint64_t frames_ = 0;
  double seconds_ = 0;
  int64_t wallMillis_ = 0;  // how far the driver has moved the wall clock
};

}  // namespace engine
