#pragma once
// A counter's cash text (the coins, the second currency), rebuilt only when
// the whole-number part of the amount, its unit or the notation changes. Its own copy, so
// it outlives the shared builder's next text; once warm, no allocation.
#include <string>
#include <string_view>

#include "game/number/NumberText.h"

class CachedAmountText {
 public:
  // `cash`: with the "$" of coins; without, for the second currency beside its own icon.
  explicit CachedAmountText(bool cash = true) : cash_(cash) { _Text.reserve(StringFast::kInitialCapacity); }

  // GetPlayerCoinsText / GetPlayerCocaText: AppendFromCashUnit(value, unit) (or AppendFromUnit), cached.
  std::string_view Get(NumberText& numbers, double value, int unit);

  double _Update = 0;
  int _Unit = 0;
  std::string _Text;

 private:
  bool cash_ = true;
  bool made_ = false;  // nothing made yet: the first request always builds
  NumberNotation notation_ = NumberNotation::Letters;
};
