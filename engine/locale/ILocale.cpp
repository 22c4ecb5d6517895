/*
 * Fills numbered placeholders in a single pass, so braces inside an inserted argument are not
 * expanded again.
 */
#include "engine/locale/ILocale.h"

namespace engine {

std::string ILocale::format(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      const size_t close = pattern.find('}', i + 1);
      // Accepts one to three characters between the braces: "{123}" has close - i = 4, while "{}"
      // stays as text.
      if (close != std::string_view::npos && close > i + 1 && close - i <= 4) {
        size_t n = 0;
        bool digits = true;
        for (size_t k = i + 1; k < close; ++k) {
          if (pattern[k] < '0' || pattern[k] > '9') {
            digits = false;
            break;
          }
          n = n * 10 + static_cast<size_t>(pattern[k] - '0');
        }
        if (digits && n < args.size()) {
          out += args[n];
          i = close;
          continue;
        }
      }
    }
    // A placeholder without a matching argument is copied unchanged.
    out += pattern[i];
  }
  return out;
}

}  // namespace engine
