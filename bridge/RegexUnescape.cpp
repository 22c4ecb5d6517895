/*
 * Scans the text once, copying ordinary bytes and replacing each backslash escape with its UTF-8
 * result. The first malformed escape ends the scan, and the partial output is discarded.
 */
#include "bridge/RegexUnescape.h"

#include <cstdint>

#include "engine/text/Utf8.h"

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads exactly n hex digits at text[pos]; -1 when there are fewer.
long readHex(std::string_view text, size_t pos, size_t n) {
  // Too little text left is reported like a bad digit, so callers need one test for negative.
  if (pos + n > text.size()) return -1;
  long v = 0;
  for (size_t i = 0; i < n; ++i) {
    const int d = hexValue(text[pos + i]);
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

}  // namespace

std::optional<std::string> RegexUnescape::unescape(std::string_view text, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<std::string> {
    // The reason is written only on failure; on success the caller's string is left untouched.
    if (error) *error = why;
    return std::nullopt;
  };
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '\\') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 >= text.size()) return fail("trailing backslash");
    const char e = text[i + 1];
    // Steps past the backslash and the letter, so each case finds its operand at text[i].
    i += 2;
    switch (e) {
      case 'x': {
        const long v = readHex(text, i, 2);
        if (v < 0) return fail("\\x needs two hexadecimal digits");
        // The value is a code point, not a raw byte: \xE9 appends the two bytes C3 A9.
        engine::Utf8::append(out, static_cast<uint32_t>(v));
        i += 2;
        break;
      }
      case 'u': {
        long v = readHex(text, i, 4);
        if (v < 0) return fail("\\u needs four hexadecimal digits");
        i += 4;
        if (v >= 0xD800 && v <= 0xDBFF) {
          // A missing or malformed second half gives -1, which the range check below rejects
          // together with values outside the low-surrogate range.
          const long low = (i + 1 < text.size() && text[i] == '\\' && text[i + 1] == 'u') ? readHex(text, i + 2, 4) : -1;
          if (low < 0xDC00 || low > 0xDFFF) return fail("unpaired surrogate in \\u escape");
          v = 0x10000 + ((v - 0xD800) << 10) + (low - 0xDC00);
          i += 6;
        } else if (v >= 0xDC00 && v <= 0xDFFF) {
          return fail("unpaired surrogate in \\u escape");
        }
        engine::Utf8::append(out, static_cast<uint32_t>(v));
        break;
      }
      case 'c': {
        if (i >= text.size()) return fail("\\c needs a control letter");
        char x = text[i];
        // Lower case is folded first, so \ca and \cA both give character 1; \c@ gives 0.
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (x < '@' || x > '_') return fail("\\c needs a control letter");
        out += static_cast<char>(x - '@');
        ++i;
        break;
      }
      case 'a': out += '\a'; break;
      case 'b': out += '\b'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'v': out += '\v'; break;
      case 'f': out += '\f'; break;
      case 'r': out += '\r'; break;
      case 'e': out += '\x1B'; break;
      default:
        if (e >= '0' && e <= '7') {
          // The first digit is already read and at most two more follow: \101 gives 65, and \18
          // gives 1 followed by a plain "8". Three digits can exceed a byte, so the mask turns
          // \777 (511) into 255.
          uint32_t v = static_cast<uint32_t>(e - '0');
          for (int n = 1; n < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++n, ++i)
            v = v * 8 + static_cast<uint32_t>(text[i] - '0');
          engine::Utf8::append(out, v & 0xFF);
        } else {
          out += e;  // the backslash alone is dropped
        }
    }
  }
  return out;
}
