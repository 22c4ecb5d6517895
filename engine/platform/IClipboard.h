#pragma once
// The system clipboard's text: the window's clipboard on the desktop, one kept
// in memory for headless runs and tests.
#include <string>

namespace engine {

class IClipboard {
 public:
  virtual ~IClipboard() = default;
  // False when the text could not be placed on the clipboard.
  virtual bool setText(const std::string& text) = 0;
  // "" when the clipboard holds no text or cannot be read.
  virtual std::string text() const = 0;
};

}  // namespace engine
