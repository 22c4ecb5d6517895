#pragma once
// The one reused text builder of the number and time texts. Clearing keeps the
// storage, so once it has grown to the longest text built, building another
// allocates nothing. A text handed out as a view lives until the next build.
#include <cstdint>
#include <string>
#include <string_view>

class StringFast {
 public:
  static constexpr std::size_t kInitialCapacity = 32;

  StringFast() { text_.reserve(kInitialCapacity); }

  // The process-wide builder every text of the game is made in (main thread only).
  static StringFast& Shared();

  StringFast& Clear() {
    text_.clear();
    return *this;
  }
  StringFast& Append(char c) {
    text_.push_back(c);
    return *this;
  }
  StringFast& Append(std::string_view s) {
    text_.append(s);
    return *this;
  }
  StringFast& Prepend(std::string_view s) {
    text_.insert(0, s);
    return *this;
  }
  // Decimal digits, no grouping; a negative number gets "-".
  StringFast& AppendInt(int64_t n);
  StringFast& AppendUInt(uint64_t n);
  // The digits of a whole-numbered double (any size, exact); not for fractions.
  StringFast& AppendWhole(double whole);
  // Integer form: "-" for a negative number, then the number rounded to the
  // nearest integer, a tie going to the even one (2.5 -> 2, 3.5 -> 4).
  StringFast& AppendRounded(double value);
  // Decimal form with at most `decimals` places: the number is scaled by ten
  // while below 1,000,000 (at most `decimals` times), rounded as above, and
  // printed with the point back in place, trailing zeros and a bare point
  // dropped (12.50 -> 12.5, 12.00 -> 12); about seven significant digits stay.
  StringFast& AppendDecimal(double value, int decimals);

  std::string_view View() const { return text_; }
  std::size_t Size() const { return text_.size(); }
  std::size_t Capacity() const { return text_.capacity(); }
  const char* Data() const { return text_.data(); }

 private:
  std::string text_;
};
