#pragma once
// Writes 8-bit RGBA pixels as a PNG file. The image data is stored as
// uncompressed deflate blocks: bigger files, but no compression library to
// depend on, and every PNG reader opens them.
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
