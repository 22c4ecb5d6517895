#pragma once
// Plays the stand-in for a rewarded video when the game sends "showRewardAd".
// The simulated host calls play() with the game's message, then update() on
// every poll with the current real time; when the video is over the player
// calls done() with the answer fields ("failType", "failNum", "isClicked",
// "ecpm", "adnName"; "methed" is added by the host). A desktop overlay can
// wrap or replace the default player and read playing()/progress() to draw.
#include <functional>

#include "engine/json/Json.h"

namespace engine {

class IRewardVideoPlayer {
 public:
  using Done = std::function<void(const JsonObject& outcome)>;

  virtual ~IRewardVideoPlayer() = default;
  virtual void play(const JsonObject& request, double nowSeconds, Done done) = 0;
  virtual void update(double nowSeconds) = 0;
  virtual bool playing() const = 0;
  // 0 at the start of the current video, 1 at its end (0 when none plays).
  virtual double progress() const = 0;
};

}  // namespace engine
