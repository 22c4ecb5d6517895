/*
 * Numbers are turned into digits at the end of one reused string, so a caller can put a sign or
 * prefix in first. The signed, rounded and decimal forms write their own "-" and pass on a
 * magnitude, which ends in AppendUInt or, when too large for 64 bits, in to_chars.
 */
#include "game/number/StringFast.h"

#include <charconv>
#include <cmath>

StringFast& StringFast::Shared() {
  static StringFast shared;
  return shared;
}

StringFast& StringFast::AppendUInt(uint64_t n) {
  // Twenty digits hold the largest 64-bit value, 18446744073709551615. The buffer fills from its
  // end, and the do-while makes 0 print one digit.
  char digits[20];
  int i = 20;
  do {
    digits[--i] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  text_.append(digits + i, digits + 20);
  return *this;
}

StringFast& StringFast::AppendInt(int64_t n) {
  if (n < 0) {
    text_.push_back('-');
    // Through unsigned arithmetic so the smallest value does not overflow.
    return AppendUInt(0 - static_cast<uint64_t>(n));
  }
  return AppendUInt(static_cast<uint64_t>(n));
}

StringFast& StringFast::AppendWhole(double whole) {
  if (whole < 0) {
    text_.push_back('-');
    whole = -whole;
  }
  // The limit is 2^64: converting a double that large to uint64_t would be undefined.
  if (whole < 18446744073709551616.0) return AppendUInt(static_cast<uint64_t>(whole));
  // Beyond 64 bits (and infinities, not-a-number): the exact shortest-free fixed form.
  char buf[320];
  const auto r = std::to_chars(buf, buf + sizeof buf, whole, std::chars_format::fixed, 0);
  text_.append(buf, r.ptr);
  return *this;
}

StringFast& StringFast::AppendRounded(double value) {
  if (value == 0) return Append('0');
  if (value < 0) {
    text_.push_back('-');
    value = -value;
  }
  // The default rounding mode rounds half to even.
  return AppendWhole(std::nearbyint(value));
}

StringFast& StringFast::AppendDecimal(double value, int decimals) {
  if (value == 0) return Append('0');
  if (value < 0) {
    text_.push_back('-');
    value = -value;
  }
  int scaled = 0;
  while (value < 1000000.0 && scaled < decimals) {
    value *= 10;
    ++scaled;
  }
  // Digits are counted from here, so "$" or "-" already in the text does not upset the placing of
  // the point.
  const std::size_t start = text_.size();
  AppendWhole(std::nearbyint(value));
  if (scaled == 0) return *this;
  const std::size_t places = static_cast<std::size_t>(scaled);
  const std::size_t digits = text_.size() - start;
  // A number below 1 keeps one leading zero before the point.
  if (digits <= places) text_.insert(start, places + 1 - digits, '0');
  std::size_t end = text_.size();
  // With two places, 0.05 is scaled to 5, padded to "005", and gets its point at index 1: "0.05".
  // Trimming stops at the point, so zeros of the whole part stay.
  const std::size_t point = end - places;
  while (end > point && text_[end - 1] == '0') --end;
  text_.resize(end);
  if (end > point) text_.insert(point, 1, '.');
  return *this;
}
