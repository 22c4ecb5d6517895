#pragma once
// Localised texts with {0}, {1} placeholders; a broken pattern shows as it is.
#include <fmt/format.h>

#include <string>

class TextFormat {
 public:
  template <class... Args>
  static std::string Format(const std::string& pattern, const Args&... args) {
    try {
      return fmt::format(fmt::runtime(pattern), args...);
    } catch (const fmt::format_error&) {
      return pattern;
    }
  }
};
