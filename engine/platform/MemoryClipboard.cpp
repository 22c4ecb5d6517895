/*
 * Keeps only the latest text; setting it always reports success.
 */
#include "engine/platform/MemoryClipboard.h"

namespace engine {

bool MemoryClipboard::setText(const std::string& text) {
  text_ = text;
  return true;
}

}  // namespace engine
