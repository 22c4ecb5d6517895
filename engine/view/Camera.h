#pragma once
// The orthographic camera through which world objects are seen. It looks at
// `position` and shows `halfHeight` world units above and below it; the half
// width follows the logical screen's aspect. Game code takes the screen edges
// from halfWidth()/halfHeight() and maps touches with screenToWorld.
// Screen positions are logical pixels of the 720 x 1280 view, origin at the
// bottom left, y up. Reach it as engine.subsystem<Camera>().
#include "engine/core/EngineSubsystem.h"
#include "engine/math/Vec.h"

namespace engine {

class Engine;

class Camera : public EngineSubsystem {
 public:
  explicit Camera(Engine&) {}

  Vec2 position{0, 0};

  float halfHeight() const { return halfHeight_; }
  void setHalfHeight(float h) { halfHeight_ = h > 0 ? h : halfHeight_; }
  float halfWidth() const;
  // Logical pixels per world unit.
  float pixelsPerUnit() const;

  // Whether world bounds [lo, hi] lie wholly outside what the camera shows
  // (touching the edge still counts as seen).
  bool isOutsideView(Vec2 lo, Vec2 hi) const;
  bool isOutsideView(Vec2 point) const { return isOutsideView(point, point); }

  Vec2 worldToScreen(Vec2 world) const;
  Vec2 screenToWorld(Vec2 screen) const;

 private:
  float halfHeight_ = 6.4f;
};

}  // namespace engine
