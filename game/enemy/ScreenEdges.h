#pragma once
// The screen edges enemies test against: the camera's half width and half height.
struct ScreenEdges {
  float XRange = 3.6f;
  float YRange = 6.4f;

  bool IsOutSiteLeft(float x) const { return x < -XRange; }
  bool IsOutSiteRight(float x) const { return x > XRange; }
  bool IsOutSiteDown(float y) const { return y < -YRange; }
  bool IsActiveGetHit(float y) const { return y < YRange; }
};
