/*
 * Converts between world units and logical screen pixels using one scale for both axes, taken from
 * the half height.
 */
#include "engine/view/Camera.h"

#include "engine/view/Screen.h"

namespace engine {

float Camera::halfWidth() const { return halfHeight_ * Screen::kLogicalWidth / Screen::kLogicalHeight; }

// With the default half height of 6.4 this is 1280 / 12.8 = 100, so a point one unit right of the
// camera maps to x = 460.
float Camera::pixelsPerUnit() const { return Screen::kLogicalHeight / (2 * halfHeight_); }

bool Camera::isOutsideView(Vec2 lo, Vec2 hi) const {
  const float hw = halfWidth();
  return hi.x < position.x - hw || lo.x > position.x + hw || hi.y < position.y - halfHeight_ ||
         lo.y > position.y + halfHeight_;
}

Vec2 Camera::worldToScreen(Vec2 world) const {
  const float ppu = pixelsPerUnit();
  return {(world.x - position.x) * ppu + Screen::kLogicalWidth / 2,
          (world.y - position.y) * ppu + Screen::kLogicalHeight / 2};
}

Vec2 Camera::screenToWorld(Vec2 screen) const {
  const float ppu = pixelsPerUnit();
  return {(screen.x - Screen::kLogicalWidth / 2) / ppu + position.x,
          (screen.y - Screen::kLogicalHeight / 2) / ppu + position.y};
}

}  // namespace engine
