#include "engine/platform/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/log/Logger.h"

extern char** environ;

namespace engine {

bool DesktopUrlOpener::acceptable(const std::string& url) {
  auto startsWith = [&](const char* p) { return url.rfind(p, 0) == 0; };
  if (!startsWith("http://") && !startsWith("https://")) return false;
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

bool DesktopUrlOpener::openUrl(const std::string& url) {
  if (!acceptable(url)) {
    logWarn("open url refused: {}", url);
    return false;
  }
  std::string program = "xdg-open";
  std::string arg = url;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    logWarn("open url {}: cannot start xdg-open: {}", url, std::strerror(rc));
    return false;
  }
  logInfo("open url {}", url);
  // Reap the child without holding up the frame.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace engine
