#pragma once
// Writes 8-bit RGBA pixels as a PNG file, the image data deflated by zlib.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PngWriter {
 public:
  // `rgba` holds height rows of `stride` bytes, top row first. False (and logged) on failure.
  static bool write(const std::string& path, int width, int height, const uint8_t* rgba, int stride);
  // The whole file in memory; empty when the size is not positive.
  static std::vector<uint8_t> encode(int width, int height, const uint8_t* rgba, int stride);
};

}  // namespace engine
