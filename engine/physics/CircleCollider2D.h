#pragma once
// A round collider of `radius` (scaled by the larger of the object's x and y
// scale), centred on the object's position plus `offset`.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
 public:
  float radius = 0.5f;

  Shape2D worldShape() const override;

 protected:
  ShapeKey shapeKey() const override { return {{radius, 0}, offset}; }
};

}  // namespace engine
