#pragma once
// The default video player: every video lasts a fixed time and ends with the
// same scripted outcome (from HostSettings, or set by a test). Overlapping
// requests each run their own time.
#include <vector>

#include "engine/host/IRewardVideoPlayer.h"

namespace engine {

class ScriptedRewardVideoPlayer final : public IRewardVideoPlayer {
 public:
  ScriptedRewardVideoPlayer(double seconds, JsonObject outcome) : seconds_(seconds), outcome_(std::move(outcome)) {}

  void play(const JsonObject& request, double nowSeconds, Done done) override;
  void update(double nowSeconds) override;
  bool playing() const override { return !running_.empty(); }
  double progress() const override;

  void setSeconds(double seconds) { seconds_ = seconds; }
  double seconds() const { return seconds_; }
  void setOutcome(JsonObject outcome) { outcome_ = std::move(outcome); }
  const JsonObject& outcome() const { return outcome_; }
  int played() const { return played_; }

 private:
  struct Running {
    double start;
    double end;
    Done done;
  };
  double seconds_;
  JsonObject outcome_;
  std::vector<Running> running_;
  double lastNow_ = 0;
  int played_ = 0;
};

}  // namespace engine
