#pragma once
// Opens a URL in the user's browser (privacy policy, user agreement, update
// links). The desktop starts xdg-open; headless runs and tests record it.
// Returns false when the URL was refused or the browser could not be started.
#include <string>

namespace engine {

class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  virtual bool openUrl(const std::string& url) = 0;
};

}  // namespace engine
