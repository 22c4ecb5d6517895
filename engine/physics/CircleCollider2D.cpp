/*
 * Builds the world-space circle; radius 0.5 at scale (-3, 2) becomes 1.5, the mirrored axis
 * counting by its magnitude.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

Shape2D CircleCollider2D::worldShape() const {
  const Vec3 s = transform().lossyScale();
  return Shape2D::circle(worldCenter(), radius * std::max(std::fabs(s.x), std::fabs(s.y)));
}

}  // namespace engine
