/*
 * Spawns helper programs and records them in one process-wide list that both methods share. An
 * ended child stays a zombie until waitpid collects it, so reapFinished has to be called again and
 * again after a launch. The list has no lock, so both calls belong on one thread.
 */
#include "engine/platform/ProcessLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/log/Logger.h"

extern char** environ;

namespace engine {

namespace {
struct Child {
  pid_t pid;
  std::string program;
};

std::vector<Child>& Running() {
  static std::vector<Child> children;
  return children;
}
}  // namespace

bool ProcessLauncher::launchDetached(const std::vector<std::string>& args, std::string& error) {
  if (args.empty() || args[0].empty()) {
    error = "no program";
    return false;
  }
  // The spawn call wants writable, null-terminated strings; argv points into this copy, which must
  // outlive the call.
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // The error number is the return value, not errno.
  const int rc = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    error = std::strerror(rc);
    return false;
  }
  Running().push_back({pid, args[0]});
  return true;
}

size_t ProcessLauncher::reapFinished() {
  auto& children = Running();
  for (size_t i = 0; i < children.size();) {
    int status = 0;
    const pid_t done = ::waitpid(children[i].pid, &status, WNOHANG);
    // Still running, or interrupted: look again next time. Any other error drops the entry, as
    // there is no child left to wait for.
    if (done == 0 || (done < 0 && errno == EINTR)) {
      ++i;
      continue;
    }
    if (done > 0 && WIFEXITED(status) && WEXITSTATUS(status) != 0)
      logWarn("{} ended with status {}", children[i].program, WEXITSTATUS(status));
    // The last entry fills the gap, and i stays put so that it is checked next.
    children[i] = std::move(children.back());
    children.pop_back();
  }
  return children.size();
}

}  // namespace engine
