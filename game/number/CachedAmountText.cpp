#include "game/number/CachedAmountText.h"

#include <cmath>

std::string_view CachedAmountText::Get(NumberText& numbers, double value, int unit) {
  if (made_ && unit == _Unit && std::trunc(value) == std::trunc(_Update)) return _Text;
  _Text.assign(numbers.AppendFromCashUnit(value, unit));
  _Update = value;
  _Unit = unit;
  made_ = true;
  return _Text;
}
