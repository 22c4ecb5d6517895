#pragma once
// A sprite drawn in a UI rectangle, optionally filled only in part (bars,
// radial timers). Sprites are named by id; how an id looks is the renderer's
// business.
#include <algorithm>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  std::string sprite;  // sprite id; empty draws a plain rectangle in `color`
  FillMethod fillMethod = FillMethod::None;
  bool fillClockwise = true;

  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float f) { fillAmount_ = std::clamp(f, 0.0f, 1.0f); }

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
