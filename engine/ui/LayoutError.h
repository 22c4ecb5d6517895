#pragma once
// The error a layout file raises when it cannot be read or does not describe a
// valid UI tree. The message names the file and, where one is at fault, the
// element by its path of names ("SamplePanel.json: element 'SamplePanel/btnClose': ...").
#include <stdexcept>
#include <string>

namespace engine {

class LayoutError : public std::runtime_error {
 public:
  explicit LayoutError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
