#pragma once
// The part of a main loop every front end shares: step the engine, count
// frames and time against the run's limits, and end cleanly (quit the engine
// and flush the store).
#include "engine/platform/RunOptions.h"

namespace engine {

class Engine;

class RunLoop {
 public:
  RunLoop(Engine& engine, const RunOptions& options) : engine_(engine), options_(options) {}

  bool running() const;
  void step(double realDt);
  void finish();

  long long frames() const { return frames_; }
  double seconds() const { return seconds_; }

 private:
  Engine& engine_;
  RunOptions options_;
  long long frames_ = 0;
  double seconds_ = 0;
  bool finished_ = false;
};

}  // namespace engine
