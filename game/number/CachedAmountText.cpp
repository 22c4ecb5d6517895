/*
 * Reuses a formatted amount until something that matters to its text changes. The returned view
 * points into _Text and should not be held across a later Get.
 */
#include "game/number/CachedAmountText.h"

#include <cmath>

std::string_view CachedAmountText::Get(NumberText& numbers, double value, int unit) {
  // Fractions are ignored: 1234.2 followed by 1234.9 in the same unit and notation returns the
  // stored text.
  if (made_ && numbers.Notation() == notation_ && unit == _Unit && std::trunc(value) == std::trunc(_Update)) return _Text;
  _Text.assign(cash_ ? numbers.AppendFromCashUnit(value, unit) : numbers.AppendFromUnit(value, unit));
  _Update = value;
  _Unit = unit;
  notation_ = numbers.Notation();
  made_ = true;
  return _Text;
}
