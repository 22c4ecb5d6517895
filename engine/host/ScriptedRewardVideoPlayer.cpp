/*
 * Keeps a list of running videos with their end times and calls back those that are due. Time
 * moves only through the nowSeconds given to play() and update(), so both need the same clock.
 */
#include "engine/host/ScriptedRewardVideoPlayer.h"

#include <algorithm>

namespace engine {

void ScriptedRewardVideoPlayer::play(const JsonObject& /*request*/, double nowSeconds, Done done) {
  lastNow_ = nowSeconds;
  // The end is fixed here, so a later setSeconds() affects new videos only.
  running_.push_back(Running{nowSeconds, nowSeconds + seconds_, std::move(done)});
  ++played_;
}

void ScriptedRewardVideoPlayer::update(double nowSeconds) {
  lastNow_ = nowSeconds;
  // Take the finished ones out first: done() may start another video.
  std::vector<Running> finished;
  // A video whose end equals nowSeconds is finished. The stable split makes videos due together
  // answer in the order they were started.
  auto split = std::stable_partition(running_.begin(), running_.end(),
                                     [&](const Running& r) { return r.end > nowSeconds; });
  std::move(split, running_.end(), std::back_inserter(finished));
  running_.erase(split, running_.end());
  for (auto& r : finished)
    if (r.done) r.done(outcome_);
}

double ScriptedRewardVideoPlayer::progress() const {
  if (running_.empty()) return 0;
  const Running& r = running_.front();
  // Avoids dividing by zero for a video without length.
  if (r.end <= r.start) return 1;
  return std::clamp((lastNow_ - r.start) / (r.end - r.start), 0.0, 1.0);
}

}  // namespace engine
