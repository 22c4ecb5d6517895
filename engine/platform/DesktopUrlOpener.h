#pragma once
// Opens http(s) URLs with xdg-open, started directly (no shell) with the URL
// as its one argument. Other schemes (file:, javascript:, ...) and URLs with
// control characters are refused: the URLs come from server answers.
#include "engine/platform/IUrlOpener.h"

namespace engine {

class DesktopUrlOpener final : public IUrlOpener {
 public:
  bool openUrl(const std::string& url) override;
  static bool acceptable(const std::string& url);
};

}  // namespace engine
