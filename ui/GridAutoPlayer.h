#pragma once
// --autoplay on the game scene: a bot that plays the grid through the touch
// input as a player would: it opens landed boxes and drags equal turrets
// onto each other, one move every half second.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

class GridAutoPlayer : public engine::Behaviour {
 public:
  static constexpr float kPauseSeconds = 0.5f;
  static constexpr int kDragFrames = 8;

  void Update() override;

 private:
  bool PlanMove();
  engine::Vec2 ScreenOf(engine::Vec3 world) const;

  float wait_ = 1.0f;
  int step_ = -1;  // frame of the drag in progress; -1 when idle
  engine::Vec3 from_{}, to_{};
};
