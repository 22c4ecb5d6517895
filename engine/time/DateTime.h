#pragma once
// A calendar date and time of day, as 100-nanosecond ticks since
// 0001-01-01 00:00:00 (the smallest value). Server answers and save data carry
// dates as text; parse() reads the forms they use and gives the smallest value
// for anything else, so a bad text compares as "long ago" instead of failing:
//   yyyy-MM-dd[ HH:mm[:ss[.f...]]]       yyyy/MM/dd[ HH:mm[:ss[.f...]]]
//   yyyy-MM-ddTHH:mm[:ss[.f...]][Z|+hh:mm|-hh:mm]  (an offset is folded into UTC)
//   MM/dd/yyyy[ HH:mm[:ss[.f...]]]
// Month, day, hour, minute and second may have one digit; values out of range
// (month 13, 30 February, hour 24) do not parse.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/time/TimeSpan.h"

namespace engine {

class DateTime {
 public:
  constexpr DateTime() = default;
  static constexpr DateTime minValue() { return DateTime(); }
  static std::optional<DateTime> fromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0, int64_t fractionTicks = 0);
  static DateTime fromUnixMillis(int64_t millis);

  static std::optional<DateTime> tryParse(std::string_view text);
  static DateTime parse(std::string_view text) { return tryParse(text).value_or(minValue()); }

  constexpr int64_t ticks() const { return ticks_; }
  int64_t toUnixMillis() const;

  friend constexpr bool operator==(DateTime, DateTime) = default;
  friend constexpr auto operator<=>(DateTime, DateTime) = default;
  friend constexpr TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }

 private:
  constexpr explicit DateTime(int64_t ticks) : ticks_(ticks) {}
  int64_t ticks_ = 0;
};

}  // namespace engine
