#pragma once
// Paces a loop to a frame rate against a monotonic clock: beginFrame() gives
// the real seconds since the previous frame, waitForNextFrame() sleeps until
// the next frame is due. A loop that falls more than a frame behind starts a
// new schedule instead of racing to catch up. The time source and the sleep
// are injectable so tests need no real time.
#include <functional>

namespace engine {

class FramePacer {
 public:
  using Now = std::function<double()>;          // seconds on a monotonic clock
  using Sleep = std::function<void(double)>;    // sleeps about that many seconds

  FramePacer();  // the steady clock and a real sleep
  FramePacer(Now now, Sleep sleep) : now_(std::move(now)), sleep_(std::move(sleep)) {}

  // Real seconds since the previous call (0 on the first), at most kMaxDelta so
  // that a stall (a debugger, a suspended laptop) does not arrive as one huge step.
  double beginFrame();
  void waitForNextFrame(int framesPerSecond);

  static constexpr double kMaxDelta = 1.0 / 3.0;

 private:
  Now now_;
  Sleep sleep_;
  double last_ = -1;
  double deadline_ = -1;
};

}  // namespace engine
