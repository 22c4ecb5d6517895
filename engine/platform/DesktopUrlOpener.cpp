/*
 * Filters the URL, then starts xdg-open with it as a separate process; true means that the process
 * started, not that a page opened.
 */
#include "engine/platform/DesktopUrlOpener.h"

#include "engine/log/Logger.h"
#include "engine/platform/ProcessLauncher.h"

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
  std::string error;
  if (!ProcessLauncher::launchDetached({"xdg-open", url}, error)) {
    logWarn("open url {}: cannot start xdg-open: {}", url, error);
    return false;
  }
  logInfo("open url {}", url);
  return true;
}

}  // namespace engine
