#pragma once
// Base of the data objects handed to panels when they open. Each panel type
// has its own data type derived from this one; the opener builds it, the panel
// adopts it with std::dynamic_pointer_cast and falls back to a fresh default
// one when it receives none or one of another type.
#include <memory>

namespace engine {

class PanelData {
 public:
  virtual ~PanelData() = default;
};

using PanelDataPtr = std::shared_ptr<PanelData>;

}  // namespace engine
