// Letterboxing of the logical view into windows of any shape, and the camera's mapping.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/view/Camera.h"
#include "engine/view/Letterbox.h"
#include "engine/view/Screen.h"

namespace {

using engine::Letterbox;
using engine::Vec2;

struct FitCase {
  int w, h;
  float scale, offsetX, offsetY;
};

TEST(Letterbox, FitsTheViewAndCentresIt) {
  const FitCase cases[] = {
      {720, 1280, 1.0f, 0, 0},        // exact
      {360, 640, 0.5f, 0, 0},         // same shape, smaller
      {1440, 1280, 1.0f, 360, 0},     // wide: bars left and right
      {720, 1600, 1.0f, 0, 160},      // tall: bars top and bottom
      {1920, 1080, 0.84375f, 656.25f, 0},
      {0, 0, 1.0f / 1280, 0.5f - 720.0f / 1280 / 2, 0},  // a zero-sized window does not divide by zero
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const Letterbox lb = Letterbox::fit(c.w, c.h);
    EXPECT_NEAR(lb.scale(), c.scale, 1e-5);
    EXPECT_NEAR(lb.offsetX(), c.offsetX, 1e-3);
    EXPECT_NEAR(lb.offsetY(), c.offsetY, 1e-3);
  }
}

TEST(Letterbox, MapsWindowPixelsToScreenAndCanvas) {
  const Letterbox lb = Letterbox::fit(1440, 1280);  // 360 px bars on each side
  // The view's top-left window pixel is the screen's top-left (y up from the bottom).
  EXPECT_EQ(lb.windowToScreen({360, 0}), (Vec2{0, 1280}));
  EXPECT_EQ(lb.windowToScreen({1080, 1280}), (Vec2{720, 0}));
  EXPECT_EQ(Letterbox::screenToCanvas(lb.windowToScreen({720, 640})), (Vec2{0, 0}));
  const Letterbox half = Letterbox::fit(360, 800);  // a tall window: bars top and bottom
  for (Vec2 s : {Vec2{0, 0}, Vec2{720, 1280}, Vec2{123.5f, 987.25f}}) {
    const Vec2 back = half.windowToScreen(half.screenToWindow(s));
    EXPECT_NEAR(back.x, s.x, 1e-3);
    EXPECT_NEAR(back.y, s.y, 1e-3);
  }
  EXPECT_EQ(lb.canvasToWindow({-360, 640}), (Vec2{360, 0}));
}

TEST(Camera, ScreenEdgesAreTheHalfExtents) {
  engine::Engine e;
  auto& cam = e.subsystem<engine::Camera>();
  cam.setHalfHeight(6.4f);
  EXPECT_NEAR(cam.halfWidth(), 3.6f, 1e-5);
  EXPECT_EQ(cam.screenToWorld({0, 0}), (Vec2{-3.6f, -6.4f}));
  EXPECT_EQ(cam.screenToWorld({720, 1280}), (Vec2{3.6f, 6.4f}));
  cam.position = {1, 2};
  const Vec2 w{0.25f, -1.5f};
  const Vec2 back = cam.screenToWorld(cam.worldToScreen(w));
  EXPECT_NEAR(back.x, w.x, 1e-5);
  EXPECT_NEAR(back.y, w.y, 1e-5);
  cam.setHalfHeight(-1);  // ignored
  EXPECT_FLOAT_EQ(cam.halfHeight(), 6.4f);
}

}  // namespace
