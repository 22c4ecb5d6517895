#include "engine/platform/ProcessLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/log/Logger.h"

extern char** environ;

namespace engine {

bool ProcessLauncher::launchDetached(const std::vector<std::string>& args, std::string& error) {
  if (args.empty() || args[0].empty()) {
    error = "no program";
    return false;
  }
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    error = std::strerror(rc);
    return false;
  }
  // Reap the child without holding up the frame; a helper that fails (no desktop session) says so.
  std::thread([pid, program = args[0]] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) logWarn("{} ended with status {}", program, WEXITSTATUS(status));
  }).detach();
  return true;
}

}  // namespace engine
