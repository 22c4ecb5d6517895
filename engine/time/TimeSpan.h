#pragma once
// A signed length of time in 100-nanosecond ticks, the resolution dates are
// compared at. Its text form is the usual "[-][d.]hh:mm:ss[.fffffff]": days and
// a point only when there is at least one day, seven fractional digits only
// when there is a fraction (90 s -> "00:01:30", 2 days 3 h -> "2.03:00:00").
#include <cstdint>
#include <string>

namespace engine {

class TimeSpan {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  static constexpr TimeSpan fromSeconds(int64_t s) { return TimeSpan(s * kTicksPerSecond); }

  constexpr int64_t ticks() const { return ticks_; }
  double totalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
  std::string toString() const;

  friend constexpr bool operator==(TimeSpan, TimeSpan) = default;
  friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

 private:
  int64_t ticks_ = 0;
};

}  // namespace engine
