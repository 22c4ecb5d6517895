#pragma once
#include <cstdint>

// Kinds carried by the flying bonus.
class BonusEnums {
 public:
  enum class BonusId : int32_t { None = 0, X5RewardCoins = 1, RandomBox = 2, FreeDiamonds = 3, FreeCash = 4, X5Cash = 5 };
};
