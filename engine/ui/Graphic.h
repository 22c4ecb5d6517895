#pragma once
// Base of the drawable UI elements: a colour (alpha included) and whether the
// element catches touches (a raycast target blocks what lies below it).
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
};

}  // namespace engine
