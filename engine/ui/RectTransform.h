#pragma once
// Size and pivot of a UI element. UI elements live under a Canvas; their
// Transform positions are in canvas units (the logical 720 x 1280 portrait
// view, origin at the centre, y up) and place the element's pivot.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 center() const { return {x + w / 2, y + h / 2}; }
};

class RectTransform : public Component {
 public:
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  // The element's rectangle in canvas units (scale applied, rotation ignored).
  Rect canvasRect() const;
};

}  // namespace engine
