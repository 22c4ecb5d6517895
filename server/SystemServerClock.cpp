/*
 * Supplies the current time from the system's adjustable wall clock.
 */
#include "server/SystemServerClock.h"

namespace server {

std::chrono::system_clock::time_point SystemServerClock::now() const { return std::chrono::system_clock::now(); }

}  // namespace server
