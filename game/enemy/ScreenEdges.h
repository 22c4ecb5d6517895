#pragma once
// The screen edges enemies test against: the camera's half width and half
// height. HitTop, when set, is where enemies start taking hits instead of the
// top edge (the game screen's top bar hides the strip above it).
struct ScreenEdges {
  float XRange = 3.6f;
  float YRange = 6.4f;
  float HitTop = 0;

  bool IsOutSiteLeft(float x) const { return x < -XRange; }
  bool IsOutSiteRight(float x) const { return x > XRange; }
  bool IsOutSiteDown(float y) const { return y < -YRange; }
  bool IsActiveGetHit(float y) const { return y < (HitTop > 0 ? HitTop : YRange); }
};
