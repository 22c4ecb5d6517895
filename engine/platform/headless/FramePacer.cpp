/*
 * Measures frame times and sleeps until a deadline that advances by one period per frame, so small
 * oversleeps do not add up.
 */
#include "engine/platform/headless/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

FramePacer::FramePacer()
    : now_([] {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
      }),
      sleep_([](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }) {}

double FramePacer::beginFrame() {
  const double t = now_();
  const double dt = last_ < 0 ? 0.0 : std::clamp(t - last_, 0.0, kMaxDelta);
  last_ = t;
  // The first frame's schedule starts when it begins, so its own work counts.
  if (deadline_ < 0) deadline_ = t;
  return dt;
}

void FramePacer::waitForNextFrame(int framesPerSecond) {
  // A rate of zero or less counts as 1, which avoids dividing by zero.
  const double period = 1.0 / std::max(framesPerSecond, 1);
  const double t = now_();
  // At 50 fps the period is 20 ms: 5 ms late shortens the next sleep to 15 ms, while 25 ms late
  // restarts the schedule from now.
  if (deadline_ < 0 || t - deadline_ > period) deadline_ = t;
  deadline_ += period;
  if (deadline_ > t) sleep_(deadline_ - t);
}

}  // namespace engine
