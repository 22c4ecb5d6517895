#pragma once
// Writes 8-bit RGBA pixels as a PNG file (zlib-compressed, no filtering).
#include <cstdint>
#include <string>

namespace engine {

class PngWriter {
 public:
  // `rgba` holds height rows of `stride` bytes, top row first. False (and logged) on failure.
  static bool write(const std::string& path, int width, int height, const uint8_t* rgba, int stride);
};

}  // namespace engine
