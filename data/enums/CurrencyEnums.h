#pragma once
#include <cstdint>

// Cash is the coin currency; Ads marks a price paid with a video; Lock an entry that cannot be bought.
class CurrencyEnums {
 public:
  enum class CurrencyId : int32_t { Diamonds = 0, Coca = 1, Cash = 2, Ads = 3, Lock = 4 };
};
