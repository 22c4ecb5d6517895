#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Drawing through uint64 keeps the full int span without overflow.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  std::uniform_int_distribution<uint64_t> d(0, span - 1);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(d(gen_)));
}

float Random::range(float a, float b) {
  if (a > b) std::swap(a, b);
  if (a == b) return a;
  // 2^24 evenly spaced steps, both ends reachable.
  constexpr uint32_t kSteps = 1u << 24;
  std::uniform_int_distribution<uint32_t> d(0, kSteps);
  const double t = static_cast<double>(d(gen_)) / kSteps;
  return static_cast<float>(a + (static_cast<double>(b) - a) * t);
}

}  // namespace engine
