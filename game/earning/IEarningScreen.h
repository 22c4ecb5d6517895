#pragma once
// What the earnings need from the game screen: where its coin and diamond
// counters stand (world positions, the flying coins' targets), a refresh of
// its profit-per-second text, and a shake of the diamond counter. The game
// screen implements it on one of its behaviours; it is looked up in the
// scene, so without a game screen the earnings credit at once.
#include "engine/math/Vec.h"

class IEarningScreen {
 public:
  virtual ~IEarningScreen() = default;
  virtual engine::Vec3 GetPositionHubCoins() const = 0;
  virtual engine::Vec3 GetPositionHubDiamonds() const = 0;
  virtual void UpdateTextProfitPerSec() = 0;
  virtual void ShakeHubDiamonds() = 0;
};
