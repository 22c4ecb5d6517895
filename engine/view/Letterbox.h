#pragma once
// Fits the logical 720 x 1280 view into a window of any size: the largest
// uniform scale that fits, centred, with bars on the two remaining sides.
// Converts between window pixels (origin top left, y down), logical screen
// positions (origin bottom left, y up) and canvas positions (origin centre, y up).
#include "engine/math/Vec.h"

namespace engine {

class Letterbox {
 public:
  static Letterbox fit(int windowWidth, int windowHeight);

  float scale() const { return scale_; }
  // Left and top edge of the view inside the window, in window pixels.
  float offsetX() const { return offsetX_; }
  float offsetY() const { return offsetY_; }
  float viewWidth() const;
  float viewHeight() const;

  Vec2 windowToScreen(Vec2 window) const;
  Vec2 screenToWindow(Vec2 screen) const;
  Vec2 canvasToWindow(Vec2 canvas) const;
  static Vec2 screenToCanvas(Vec2 screen);
  static Vec2 canvasToScreen(Vec2 canvas);

 private:
  float scale_ = 1;
  float offsetX_ = 0;
  float offsetY_ = 0;
};

}  // namespace engine
