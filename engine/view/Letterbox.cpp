/*
 * Computes one scale and two bar offsets for a window, then maps points between window, screen and
 * canvas through them.
 */
#include "engine/view/Letterbox.h"

#include <algorithm>

#include "engine/view/Screen.h"

namespace engine {

Letterbox Letterbox::fit(int windowWidth, int windowHeight) {
  Letterbox lb;
  // A minimised window can report 0; clamping to 1 keeps the scale above zero, since
  // windowToScreen divides by it.
  const float w = static_cast<float>(std::max(windowWidth, 1));
  const float h = static_cast<float>(std::max(windowHeight, 1));
  // A 1000 x 1280 window gives min(1.39, 1) = 1, so the offsets become 140 and 0.
  lb.scale_ = std::min(w / Screen::kLogicalWidth, h / Screen::kLogicalHeight);
  lb.offsetX_ = (w - Screen::kLogicalWidth * lb.scale_) / 2;
  lb.offsetY_ = (h - Screen::kLogicalHeight * lb.scale_) / 2;
  return lb;
}

float Letterbox::viewWidth() const { return Screen::kLogicalWidth * scale_; }
float Letterbox::viewHeight() const { return Screen::kLogicalHeight * scale_; }

Vec2 Letterbox::windowToScreen(Vec2 window) const {
  // Window y runs down and screen y runs up, hence the subtraction from the full height.
  return {(window.x - offsetX_) / scale_, Screen::kLogicalHeight - (window.y - offsetY_) / scale_};
}

Vec2 Letterbox::screenToWindow(Vec2 screen) const {
  return {offsetX_ + screen.x * scale_, offsetY_ + (Screen::kLogicalHeight - screen.y) * scale_};
}

Vec2 Letterbox::canvasToWindow(Vec2 canvas) const { return screenToWindow(canvasToScreen(canvas)); }

Vec2 Letterbox::screenToCanvas(Vec2 screen) {
  return {screen.x - Screen::kLogicalWidth / 2, screen.y - Screen::kLogicalHeight / 2};
}

Vec2 Letterbox::canvasToScreen(Vec2 canvas) {
  return {canvas.x + Screen::kLogicalWidth / 2, canvas.y + Screen::kLogicalHeight / 2};
}

}  // namespace engine
