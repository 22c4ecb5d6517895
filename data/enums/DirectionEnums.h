/*
 * Four directions with fixed numbers, plus None at zero.
 */
#pragma once
#include <cstdint>

class DirectionEnums {
 public:
  enum class DirectionId : int32_t { None = 0, Left = 1, Right = 2, Down = 3, Up = 4 };
};
