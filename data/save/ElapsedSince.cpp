/*
 * Parses the saved text, subtracts it from the clock and limits the result to the cap, with flags
 * for the two abnormal cases.
 */
#include "data/save/ElapsedSince.h"

#include <algorithm>

#include "data/save/UtcTimeText.h"

ElapsedSince ElapsedSince::Measure(std::string_view savedUtc, int64_t nowSeconds, int64_t capSeconds) {
  ElapsedSince r;
  const int64_t cap = std::max<int64_t>(capSeconds, 0);
  const auto saved = UtcTimeText::Parse(savedUtc);
  if (!saved) {
    r.unreadable = true;
    r.seconds = cap;
    return r;
  }
  int64_t diff = 0;
  // When the subtraction overflows, only the order of the two times matters.
  if (__builtin_sub_overflow(nowSeconds, *saved, &diff)) diff = nowSeconds > *saved ? cap : -1;
  if (diff < 0) {
    r.clockMovedBack = true;
    return r;
  }
  r.seconds = std::min(diff, cap);
  return r;
}

ElapsedSince ElapsedSince::Now(std::string_view savedUtc, int64_t capSeconds) {
  return Measure(savedUtc, UtcTimeText::NowSeconds(), capSeconds);
}

int64_t ElapsedSince::RemainingWait(std::string_view savedUtc, int64_t cooldownSeconds, int64_t nowSeconds) {
  const int64_t cooldown = std::max<int64_t>(cooldownSeconds, 0);
  // Using the cooldown as cap keeps this from going negative: after 500 of 300 seconds it gives
  // 300 - 300 = 0.
  return cooldown - Measure(savedUtc, nowSeconds, cooldown).seconds;
}
