#pragma once
// The engine's one random source. Integer draws include the lower bound and
// exclude the upper; float draws include both bounds. Seed it in tests to get
// the same game every run.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x7475727265744dULL) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }

  // [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // [minInclusive, maxInclusive]; bounds may come in either order.
  float range(float minInclusive, float maxInclusive);
  // [0, 1]
  float value() { return range(0.0f, 1.0f); }

  std::mt19937_64& generator() { return gen_; }

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
