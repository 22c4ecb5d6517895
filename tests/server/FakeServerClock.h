/*
 * Holds a count of epoch seconds that moves only when advance() is called; it is atomic so a test
 * can step it while server threads read it.
 */
#pragma once
// A clock the test steps by hand.
#include <atomic>
#include <chrono>

#include "server/ServerClock.h"

namespace server::testing {

class FakeServerClock final : public ServerClock {
 public:
  explicit FakeServerClock(std::int64_t startSeconds = 1798000000) : seconds_(startSeconds) {}
  std::chrono::system_clock::time_point now() const override {
    return std::chrono::system_clock::time_point(std::chrono::seconds(seconds_.load()));
  }
  void advance(std::int64_t s) { seconds_ += s; }

 private:
  std::atomic<std::int64_t> seconds_;
};

}  // namespace server::testing
