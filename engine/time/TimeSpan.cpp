/*
 * Formats a tick count as text, splitting its magnitude into days, seconds within the day and
 * leftover ticks.
 */
#include "engine/time/TimeSpan.h"

#include <fmt/format.h>

namespace engine {

std::string TimeSpan::toString() const {
  // Work on the magnitude as unsigned so the smallest value cannot overflow.
  const bool negative = ticks_ < 0;
  // Subtracting from zero in unsigned arithmetic gives the magnitude of INT64_MIN too, 2^63.
  const uint64_t t = negative ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
  const uint64_t perSecond = kTicksPerSecond;
  const uint64_t days = t / kTicksPerDay;
  const uint64_t inDay = t % kTicksPerDay;
  const uint64_t seconds = inDay / perSecond;
  const uint64_t fraction = inDay % perSecond;

  std::string out = negative ? "-" : "";
  if (days > 0) out += fmt::format("{}.", days);
  out += fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
  // Zero-padded, so 5'000'000 leftover ticks print as ".5000000".
  if (fraction > 0) out += fmt::format(".{:07}", fraction);
  return out;
}

}  // namespace engine
