#pragma once
// UTF-8 encoding of code points, for the places that build text from numbers
// (unescaped "\uXXXX" sequences, glyph fallbacks).
#include <cstdint>
#include <string>

namespace engine {

class Utf8 {
 public:
  Utf8() = delete;
  // Appends the UTF-8 bytes of cp (expected at most U+10FFFF and not a surrogate).
  static void append(std::string& out, uint32_t cp);
};

}  // namespace engine
