#pragma once
// Class-wide helpers of the publisher layer. Time and randomness come from the
// current engine (its wall clock and its seeded random source), so tests pin
// both.
#include <cstdint>
#include <string>

class CommonUtil {
 public:
  CommonUtil() = delete;

  // Milliseconds since 1970-01-01 UTC followed by floor(10000 + r * 10000),
  // r uniform in [0, 1]: normally 13 + 5 digits.
  static std::string randomRequestId();
  // Milliseconds since 1970-01-01 UTC.
  static int64_t getTimeStampNow();
};
