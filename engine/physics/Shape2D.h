#pragma once
// The world-space geometry behind the physics queries: an oriented box or a
// circle, with the two tests everything else is built from. `sweep` moves a
// shape along a motion vector against a resting one and finds the part of the
// motion (0 = start, 1 = end) during which they touch, so a fast shape cannot
// skip over a thin one between two steps. Touching edges count as contact.
#include "engine/math/Vec.h"

namespace engine {

struct Shape2D {
  enum class Kind { Box, Circle };

  Kind kind = Kind::Box;
  Vec2 center{};
  Vec2 halfExtents{};  // box only
  float angle = 0;     // box only; degrees about z, counter-clockwise
  Vec2 axis{1, 0};     // box only; the box's own x axis (cos, sin of angle), set by box()
  float radius = 0;    // circle only

  static Shape2D box(Vec2 center, Vec2 size, float angleDegrees);
  static Shape2D circle(Vec2 center, float radius);

  bool overlaps(const Shape2D& other) const;
  // Moves this shape by motion * t against `target`. When they touch for some
  // t in [0, 1], returns true with the whole contact interval [enter, exit]
  // (enter < 0 when they already overlap at the start) and the normal of the
  // surface met first, pointing from the target towards this shape.
  bool sweep(Vec2 motion, const Shape2D& target, float& enter, float& exit, Vec2& normal) const;
  // Where this shape, placed at its contact position, touches `target`.
  Vec2 contactPoint(const Shape2D& target, Vec2 normal) const;

  // Axis-aligned bounds, for cheap rejection.
  Vec2 boundsMin() const;
  Vec2 boundsMax() const;
  Shape2D movedBy(Vec2 d) const {
    Shape2D s = *this;
    s.center += d;
    return s;
  }
};

}  // namespace engine
