/*
 * Turns RGBA pixels into a complete PNG byte stream and saves it. encode filters the rows,
 * deflates them and wraps the result in chunks, each carrying its length and checksum. write
 * encodes first and opens the file only once there is something to store, so bad input leaves an
 * existing file untouched.
 */
#include "engine/platform/sdl/PngWriter.h"

#include <array>
#include <cstdio>
#include <cstring>

#include <zlib.h>

#include "engine/log/Logger.h"

namespace engine {

namespace {

// Built on the first call and shared afterwards: entry n is the CRC-32 remainder of the single
// byte n, worked out bit by bit in reflected order.
const std::array<uint32_t, 256>& crcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

uint32_t crc32(const uint8_t* data, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  const auto& t = crcTable();
  for (size_t i = 0; i < n; ++i) c = t[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Most significant byte first, as PNG requires: 720 (0x2D0) is stored as 00 00 02 D0.
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// The length counts the data alone, while the checksum covers the type and the data but not the
// length; hence `start` is taken after the length is written.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put32(out, crc32(out.data() + start, out.size() - start));
}

std::vector<uint8_t> deflated(const std::vector<uint8_t>& raw) {
  // compressBound gives the worst-case size; compress2 then replaces it with the real one, to
  // which the buffer is trimmed. An empty result signals failure to encode.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> z(size);
  if (compress2(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return {};
  z.resize(size);
  return z;
}

}  // namespace

std::vector<uint8_t> PngWriter::encode(int width, int height, const uint8_t* rgba, int stride) {
  if (width <= 0 || height <= 0 || !rgba) return {};
  const size_t row = static_cast<size_t>(width) * 4;
  // Each row gets one extra leading byte for its filter type: a 2-pixel row takes 9 bytes.
  std::vector<uint8_t> raw((row + 1) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    uint8_t* out = &raw[y * (row + 1)];
    const uint8_t* line = rgba + static_cast<size_t>(y) * stride;
    if (y == 0) {
      out[0] = 0;  // filter: none
      std::memcpy(out + 1, line, row);
      continue;
    }
    // "Up" filter (difference to the row above): flat screens become runs of zeros for deflate.
    const uint8_t* above = line - stride;
    out[0] = 2;
    // The difference wraps modulo 256, so 10 below 250 is stored as 16, and a decoder gets 10 back
    // from 250 + 16.
    for (size_t i = 0; i < row; ++i) out[1 + i] = static_cast<uint8_t>(line[i] - above[i]);
  }
  std::vector<uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  put32(ihdr, static_cast<uint32_t>(width));
  put32(ihdr, static_cast<uint32_t>(height));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filtering, no interlace
  chunk(file, "IHDR", ihdr);
  const std::vector<uint8_t> idat = deflated(raw);
  if (idat.empty()) return {};
  chunk(file, "IDAT", idat);
  chunk(file, "IEND", {});
  return file;
}

bool PngWriter::write(const std::string& path, int width, int height, const uint8_t* rgba, int stride) {
  const std::vector<uint8_t> file = encode(width, height, rgba, stride);
  if (file.empty()) {
    logError("png: nothing to write to {}", path);
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    logError("png: cannot open {} for writing", path);
    return false;
  }
  const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  // fclose flushes buffered bytes and can fail by itself, so its result counts too. It comes first
  // in the condition so that the file is closed even after a short write.
  if (std::fclose(f) != 0 || !ok) {
    logError("png: cannot write {}", path);
    return false;
  }
  return true;
}

}  // namespace engine
