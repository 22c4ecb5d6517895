#pragma once
#include "server/ServerClock.h"

namespace server {

// The real wall clock, used by the executable.
class SystemServerClock final : public ServerClock {
 public:
  std::chrono::system_clock::time_point now() const override;
};

}  // namespace server
