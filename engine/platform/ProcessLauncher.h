#pragma once
// Starts a desktop helper program (xdg-open, notify-send) directly, without a
// shell: argv[0] is looked up on PATH and every text reaches the program as
// one argument, whatever it holds. Children are reaped on the main thread,
// once a frame, so nothing runs (or logs) after the engine is gone.
#include <string>
#include <vector>

namespace engine {

class ProcessLauncher {
 public:
  // False (with the reason in `error`) when the program cannot be started,
  // for instance because it is not installed.
  static bool launchDetached(const std::vector<std::string>& argv, std::string& error);
  // Collects the children that have ended, logging a helper that failed (no
  // desktop session, say); never waits. Returns how many are still running.
  static size_t reapFinished();
};

}  // namespace engine
