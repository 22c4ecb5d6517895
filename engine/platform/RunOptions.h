#pragma once
// How long and how a front end runs the engine: a frame or time limit (none
// means until the game quits), the fixed step of a headless run, real-time
// pacing, where to write a picture of the final frame, and an outside stop.
#include <functional>
#include <string>

namespace engine {

struct RunOptions {
  long long frames = -1;   // stop after this many frames; negative = no limit
  double seconds = -1;     // stop after this much real (or, headless, simulated) time
  double fixedDt = 1.0 / 60.0;
  bool realtime = false;   // headless: pace frames to the clock instead of running flat out
  std::string screenshotPath;  // empty = none
  // Polled once a frame; true ends the run cleanly (the executable wires SIGINT/SIGTERM to it).
  std::function<bool()> stopRequested;
};

}  // namespace engine
