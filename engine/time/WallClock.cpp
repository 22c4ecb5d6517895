/*
 * Reads the system clock, cutting the result to whole milliseconds since 1970.
 */
#include "engine/time/WallClock.h"

#include <chrono>

namespace engine {

int64_t SystemWallClock::nowUnixMillis() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
