#pragma once
// Marks the root of a UI tree. Everything below it is drawn in canvas units on
// top of the world, in hierarchy order (later siblings on top); canvases are
// drawn by ascending sortingOrder.
#include "engine/scene/Component.h"

namespace engine {

class Canvas : public Component {
 public:
  int sortingOrder = 0;
};

}  // namespace engine
