#pragma once
// The clipboard of headless runs and tests: one text in memory.
#include <string>

#include "engine/platform/IClipboard.h"

namespace engine {

class MemoryClipboard final : public IClipboard {
 public:
  bool setText(const std::string& text) override;
  std::string text() const override { return text_; }

 private:
  std::string text_;
};

}  // namespace engine
