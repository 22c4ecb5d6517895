/*
 * Every AppendFromUnit and AppendFromCashUnit overload clears the builder, puts in "$" for cash,
 * and then lets AppendPower try the power-of-ten form. When AppendPower declines it has written
 * nothing, so the plain number and its unit suffix can go straight into the same builder. The
 * returned view points into that builder, so copy it before building another text there.
 */
#include "game/number/NumberText.h"

#include <cmath>
#include <cstdint>

#include "data/tables/GameTables.h"

NumberText NumberText::ForGame() {
  // The object keeps a pointer to its unit table, so the empty fallback is static and outlives it;
  // WithSuffix then adds no suffix.
  static const Unit none;
  return NumberText(GameTables::IsLoaded() ? GameTables::Get().Unit : none);
}

std::string_view NumberText::WithSuffix(int unit) {
  if (unit >= 1 && !units_->rows.empty()) builder_->Append(units_->GetExtensionWithIndex(unit - 1));
  return builder_->View();
}

// For example, 12.345 at unit 4 in Engineering gives mantissa 1.2345 and exponent 1 + 12 = 13. The
// mantissa rounds to 1.23, the shift is 13 % 3 = 1, and the text is "12.3e12".
bool NumberText::AppendPower(double value, int unit) {
  if (notation_ == NumberNotation::Letters || !std::isfinite(value) || value <= 0) return false;
  int digits = static_cast<int>(std::floor(std::log10(value)));
  double mantissa = value / std::pow(10.0, digits);
  // log10 can land one off near an exact power of ten.
  if (mantissa >= 10) mantissa /= 10, ++digits;
  if (mantissa < 1) mantissa *= 10, --digits;
  int64_t exponent = static_cast<int64_t>(digits) + 3 * static_cast<int64_t>(unit);
  if (exponent < 3) return false;
  mantissa = std::nearbyint(mantissa * 100) / 100;
  // Rounding can carry: 9.999 becomes 10.00, which has to turn into 1 with the exponent one
  // higher.
  if (mantissa >= 10) mantissa /= 10, ++exponent;
  int shift = 0;
  if (notation_ == NumberNotation::Engineering) shift = static_cast<int>(exponent % 3);
  // Each place the point moves right costs one decimal, which keeps the digits at three.
  builder_->AppendDecimal(mantissa * std::pow(10.0, shift), 2 - shift).Append('e').AppendInt(exponent - shift);
  return true;
}

std::string_view NumberText::AppendFromUnit(int value, int unit) {
  builder_->Clear();
  if (AppendPower(value, unit)) return builder_->View();
  builder_->AppendInt(value);
  return WithSuffix(unit);
}

std::string_view NumberText::AppendFromUnit(float value, int unit) {
  builder_->Clear();
  if (AppendPower(value, unit)) return builder_->View();
  builder_->AppendRounded(value);
  return WithSuffix(unit);
}

std::string_view NumberText::AppendFromUnit(double value, int unit) {
  builder_->Clear();
  if (AppendPower(value, unit)) return builder_->View();
  builder_->AppendRounded(value);
  return WithSuffix(unit);
}

std::string_view NumberText::AppendFromUnit(double value, int unit, int decimal_number) {
  builder_->Clear();
  if (AppendPower(value, unit)) return builder_->View();
  builder_->AppendDecimal(value, decimal_number);
  return WithSuffix(unit);
}

std::string_view NumberText::AppendFromCashUnit(double value, int unit) {
  builder_->Clear().Append('$');
  if (AppendPower(value, unit)) return builder_->View();
  builder_->AppendRounded(value);
  return WithSuffix(unit);
}

std::string_view NumberText::AppendFromCashUnit(double value, int unit, int decimal_number) {
  builder_->Clear().Append('$');
  if (AppendPower(value, unit)) return builder_->View();
  builder_->AppendDecimal(value, decimal_number);
  return WithSuffix(unit);
}
