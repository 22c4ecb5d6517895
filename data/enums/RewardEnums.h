#pragma once
#include <cstdint>

// What missions and the wheel hand out.
class RewardEnums {
 public:
  enum class RewardId : int32_t { X5RewardCoins = 0, Diamonds = 1, SpeedUp = 2, Box = 3, Cash = 4 };
};
