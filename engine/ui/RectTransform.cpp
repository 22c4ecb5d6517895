/*
 * Finds an element's canvas rectangle by stepping back from its pivot position by the pivot's
 * share of the scaled size.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"

namespace engine {

Rect RectTransform::canvasRect() const {
  const Vec3 p = transform().position();
  const Vec3 s = transform().lossyScale();
  const float w = size.x * s.x, h = size.y * s.y;
  return {p.x - pivot.x * w, p.y - pivot.y * h, w, h};
}

}  // namespace engine
