#pragma once
// Finds the UI font by family name: WenQuanYi Micro Hei (covers Chinese and
// Latin), else Noto Sans CJK SC. Asks fontconfig (fc-list) first and falls
// back to the Debian package paths, so a machine without fontconfig's tools
// still finds the packaged fonts.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/sdl/FontFace.h"

namespace engine {

class FontLocator {
 public:
  static const std::vector<std::string>& preferredFamilies();
  // The first family of the list that is installed.
  static std::optional<FontFace> find(const std::vector<std::string>& families);
  static std::optional<FontFace> findDefault() { return find(preferredFamilies()); }
};

}  // namespace engine
