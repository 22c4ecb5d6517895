#pragma once
// A text drawn in the world at its transform (damage numbers, coin pops).
// fontSize is in world units.
#include <string>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

class WorldText : public Component {
 public:
  ~WorldText() override;

  std::string text;
  float fontSize = 0.4f;
  Color color = Color::white();
  int sortingOrder = 100;

 protected:
  void attached() override;
};

}  // namespace engine
