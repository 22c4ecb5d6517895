/*
 * Converts the clock's current time to whole seconds, dropping the fraction.
 */
#include "server/ServerClock.h"

namespace server {

std::int64_t ServerClock::nowSeconds() const {
  return std::chrono::duration_cast<std::chrono::seconds>(now().time_since_epoch()).count();
}

}  // namespace server
