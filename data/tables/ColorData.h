#pragma once
#include <vector>

#include "engine/math/Vec.h"

class ColorData {
 public:
  struct ColorProperty {
    int Level = 0;
    engine::Color Color;
  };
  std::vector<ColorProperty> _ColorProperties;

  // Opaque white for a level without a row.
  engine::Color GetColor(int level) const;
};
