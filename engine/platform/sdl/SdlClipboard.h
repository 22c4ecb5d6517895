#pragma once
// The window's clipboard through SDL (the video subsystem must be up: the
// desktop front end starts it before the services are installed).
#include <string>

#include "engine/platform/IClipboard.h"

namespace engine {

class SdlClipboard final : public IClipboard {
 public:
  bool setText(const std::string& text) override;
  std::string text() const override;
};

}  // namespace engine
