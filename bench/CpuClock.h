#pragma once
// This thread's processor time in microseconds: on a shared machine it moves
// far less with the other load than the wall clock does.
#include <ctime>

namespace bench {
inline double cpuMicros() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}
}  // namespace bench
