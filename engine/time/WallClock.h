#pragma once
// The UTC wall clock the game reads for dates (daily resets, offline time,
// request ids). Logic never asks the system for the time; it asks this, so
// tests can pin the date and move it by hand.
#include <cstdint>

namespace engine {

class WallClock {
 public:
  virtual ~WallClock() = default;
  // Milliseconds since 1970-01-01 00:00:00 UTC.
  virtual int64_t nowUnixMillis() const = 0;
  double nowUnixSeconds() const { return static_cast<double>(nowUnixMillis()) / 1000.0; }
};

class SystemWallClock final : public WallClock {
 public:
  int64_t nowUnixMillis() const override;
};

// A wall clock that only moves when told to: by hand, or by the fixed-step
// driver together with the frames.
class ManualWallClock final : public WallClock {
 public:
  explicit ManualWallClock(int64_t startMillis = 1767225600000 /* 2026-01-01 */) : now_(startMillis) {}
  int64_t nowUnixMillis() const override { return now_; }
  void set(int64_t millis) { now_ = millis; }
  void advanceMillis(int64_t ms) { now_ += ms; }
  void advanceSeconds(double s) { now_ += static_cast<int64_t>(s * 1000.0 + (s >= 0 ? 0.5 : -0.5)); }

 private:
  int64_t now_;
};

}  // namespace engine
