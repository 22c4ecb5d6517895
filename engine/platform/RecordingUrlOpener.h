#pragma once
// The URL opener of headless runs and tests: keeps (and logs) every URL.
#include <string>
#include <vector>

#include "engine/platform/IUrlOpener.h"

namespace engine {

class RecordingUrlOpener final : public IUrlOpener {
 public:
  bool openUrl(const std::string& url) override;
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

}  // namespace engine
