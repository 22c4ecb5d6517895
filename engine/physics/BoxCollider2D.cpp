/*
 * Builds the world-space box; absolute scales keep a mirrored object's size positive, so width 2
 * at scale -3 gives 6.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

Shape2D BoxCollider2D::worldShape() const {
  const Vec3 s = transform().lossyScale();
  return Shape2D::box(worldCenter(), {size.x * std::fabs(s.x), size.y * std::fabs(s.y)}, transform().rotationZ());
}

}  // namespace engine
