/*
 * Accepts each URL unchecked, logs it and stores it in call order.
 */
#include "engine/platform/RecordingUrlOpener.h"

#include "engine/log/Logger.h"

namespace engine {

bool RecordingUrlOpener::openUrl(const std::string& url) {
  logInfo("open url {}", url);
  opened_.push_back(url);
  return true;
}

}  // namespace engine
