/*
 * Constant vectors for positions, directions and scales, shared by value without any set-up.
 */
#pragma once
#include "engine/math/Vec.h"

// Shared vectors; Vector3Null marks "no position".
class Vector {
 public:
  static constexpr engine::Vec3 Vector3One{1, 1, 1};
  static constexpr engine::Vec3 Vector3Zero{0, 0, 0};
  // Zero is a usable position, so absence needs a far-off value to compare with.
  static constexpr engine::Vec3 Vector3Null{10000, 10000, 10000};
  static constexpr engine::Vec3 Vector3PunchScale{0.1f, 0.1f, 0.1f};
  static constexpr engine::Vec3 Vector3Right{1, 0, 0};
  static constexpr engine::Vec3 Vector3Up{0, 1, 0};
  static constexpr engine::Vec3 Vector3Half{0.5f, 0.5f, 0.5f};
};
