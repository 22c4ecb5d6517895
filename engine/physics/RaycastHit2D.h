#pragma once
// What a cast met first: the collider, the contact point and surface normal,
// how far along the cast it happened, and where the cast shape's centre was
// then. Converts to false when nothing was met. The collider pointer is valid
// until the end of the frame.
#include "engine/math/Vec.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point{};
  Vec2 normal{};
  Vec2 centroid{};
  float distance = 0;
  float fraction = 0;  // distance / the cast's full distance

  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
