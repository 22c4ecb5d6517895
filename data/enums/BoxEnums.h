#pragma once
#include <cstdint>

// The looks of a gift box on the grid.
class BoxEnums {
 public:
  enum class BoxId : int32_t { RandomBox = 0, RewardBox = 1, ShopBox = 2 };
};
