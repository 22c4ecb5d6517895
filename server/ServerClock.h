#pragma once
// The server's source of UTC time. Handlers never read the system clock
// directly, so tests can step time (cooldowns, lockouts, expiry) without sleeping.
#include <chrono>
#include <cstdint>

namespace server {

class ServerClock {
 public:
  virtual ~ServerClock() = default;
  virtual std::chrono::system_clock::time_point now() const = 0;

  // Whole seconds since 1970 (UTC); what the database stores.
  std::int64_t nowSeconds() const;
};

}  // namespace server
