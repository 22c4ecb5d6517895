#pragma once
// How long ago a saved UTC time was, by the engine's wall clock, for every
// wait and offline reward that counts from a saved time. The answer is never
// negative: a device clock set back before the saved time reads as no time
// passed (and says so, so the caller can save the new time), never more than
// the caller's cap, and a saved text that cannot be read counts as long ago
// (the saved default "01/01/2000" means the same). Overflow-safe for any input.
#include <cstdint>
#include <string_view>

struct ElapsedSince {
  int64_t seconds = 0;           // 0 ... cap
  bool clockMovedBack = false;   // the saved time lies ahead of the clock
  bool unreadable = false;       // the saved text was not a time

  static ElapsedSince Measure(std::string_view savedUtc, int64_t nowSeconds, int64_t capSeconds);
  // By the current engine's wall clock.
  static ElapsedSince Now(std::string_view savedUtc, int64_t capSeconds);

  // Seconds still to wait for a cooldown that started at the saved time: 0 ... cooldown.
  static int64_t RemainingWait(std::string_view savedUtc, int64_t cooldownSeconds, int64_t nowSeconds);
  static bool Ready(std::string_view savedUtc, int64_t cooldownSeconds, int64_t nowSeconds) {
    return RemainingWait(savedUtc, cooldownSeconds, nowSeconds) == 0;
  }
};
