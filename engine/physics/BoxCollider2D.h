#pragma once
// A rectangular collider: `size` before the object's scale, centred on the
// object's position plus `offset`, turned with the object's z rotation.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
 public:
  Vec2 size{1, 1};

  Shape2D worldShape() const override;

 protected:
  ShapeKey shapeKey() const override { return {size, offset}; }
};

}  // namespace engine
