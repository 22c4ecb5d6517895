/*
 * Turns doubles into save text and back. FormatDouble clamps what would not survive the round
 * trip, then prints up to 15 significant digits; ParseDouble trims blanks and accepts only a
 * complete number.
 */
#include "data/save/SaveText.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/log/Logger.h"

std::string SaveText::FormatDouble(double value) {
  if (value == 0) return "0";  // also for -0
  // The negated test also catches NaN, for which <= is false.
  if (!(std::abs(value) <= kLargest)) {
    // "INF", "NAN" or a text that overflows would read back as nothing, and the amount as 0.
    static bool logged = false;
    if (!logged) {
      engine::logWarn("SaveText@@@ a saved number was {}; written as the largest savable value", value);
      logged = true;
    }
    value = std::signbit(value) && !std::isnan(value) ? -kLargest : kLargest;
  }
  return fmt::format("{:.15G}", value);
}

std::optional<double> SaveText::ParseDouble(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  // std::from_chars takes a leading minus but not a plus.
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  // A pointer short of the end means trailing text, as in "12abc".
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}
