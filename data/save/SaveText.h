#pragma once
// Text forms of saved numbers: doubles in the general form with up to 15
// significant digits and "." as the decimal point ("1234.5", "0", "1E+16").
#include <optional>
#include <string>
#include <string_view>

class SaveText {
 public:
  static std::string FormatDouble(double value);
  // Whole text must be a number (surrounding blanks allowed); nothing otherwise.
  static std::optional<double> ParseDouble(std::string_view text);
};
