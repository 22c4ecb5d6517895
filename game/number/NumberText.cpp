#include "game/number/NumberText.h"

#include "data/tables/GameTables.h"

NumberText NumberText::ForGame() {
  static const Unit none;
  return NumberText(GameTables::IsLoaded() ? GameTables::Get().Unit : none);
}

std::string_view NumberText::WithSuffix(int unit) {
  if (unit >= 1 && !units_->rows.empty()) builder_->Append(units_->GetExtensionWithIndex(unit - 1));
  return builder_->View();
}

std::string_view NumberText::AppendFromUnit(int value, int unit) {
  builder_->Clear().AppendInt(value);
  return WithSuffix(unit);
}

std::string_view NumberText::AppendFromUnit(float value, int unit) {
  builder_->Clear().AppendRounded(value);
  return WithSuffix(unit);
}

std::string_view NumberText::AppendFromUnit(double value, int unit) {
  builder_->Clear().AppendRounded(value);
  return WithSuffix(unit);
}

std::string_view NumberText::AppendFromUnit(double value, int unit, int decimal_number) {
  builder_->Clear().AppendDecimal(value, decimal_number);
  return WithSuffix(unit);
}

std::string_view NumberText::AppendFromCashUnit(double value, int unit) {
  builder_->Clear().Append('$').AppendRounded(value);
  return WithSuffix(unit);
}

std::string_view NumberText::AppendFromCashUnit(double value, int unit, int decimal_number) {
  builder_->Clear().Append('$').AppendDecimal(value, decimal_number);
  return WithSuffix(unit);
}
