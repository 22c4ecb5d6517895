#pragma once
// Starts a desktop helper program (xdg-open, notify-send) directly, without a
// shell: argv[0] is looked up on PATH and every text reaches the program as
// one argument, whatever it holds. The child is reaped off the main thread.
#include <string>
#include <vector>

namespace engine {

class ProcessLauncher {
 public:
  // False (with the reason in `error`) when the program cannot be started,
  // for instance because it is not installed.
  static bool launchDetached(const std::vector<std::string>& argv, std::string& error);
};

}  // namespace engine
