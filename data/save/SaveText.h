#pragma once
// Text forms of saved numbers: doubles in the general form with up to 15
// significant digits and "." as the decimal point ("1234.5", "0", "1E+16").
#include <optional>
#include <string>
#include <string_view>

class SaveText {
 public:
  // The largest number whose 15-digit form still reads back (the largest
  // double itself rounds up to a text that overflows).
  static constexpr double kLargest = 1.79769313486231e308;

  // A value that is not finite, or beyond kLargest, is written as kLargest
  // (-kLargest when it is negative),
  // with one warning per run, so what is saved always reads back.
  static std::string FormatDouble(double value);
  // Whole text must be a number (surrounding blanks allowed); nothing otherwise.
  static std::optional<double> ParseDouble(std::string_view text);
};
