#pragma once
// How one sprite id is drawn: a shape, its colours, an optional label (a turret's
// level number) and the texture size in pixels. Produced by SpriteCatalogue,
// turned into pixels by ShapeRasterizer.
#include <string>

#include "engine/math/Vec.h"

namespace engine {

enum class SpriteShape {
  Square,       // plain, fills the whole texture
  RoundedRect,  // UI panels, buttons, bars
  Circle,
  Ring,
  Turret,       // a regular polygon body on a base with a barrel; `sides` sets the polygon
  Virus,
  Rock,
  Trap,
  Boss,
  Bullet,
  Rocket,
  Box,
  Coin,
  Diamond,
  Star,
  Cross,        // close icon
  Badge,        // round icon with a short label
  Hand,         // a hand pointing up with its index finger (tutorial hints)
};

struct SpriteLook {
  SpriteShape shape = SpriteShape::Square;
  Color fill = Color::white();
  Color outline{0, 0, 0, 0};  // transparent = none
  Color detail = Color::white();
  int sides = 0;
  std::string label;
  // When positive, the label is shrunk until it fits a circle of this radius
  // (a share of half the sprite's size) around the centre.
  float labelRadius = 0;
  int width = 128;
  int height = 128;
  // Pixels at each edge kept unscaled when the sprite is stretched (nine-slice); 0 = stretch it all.
  int border = 0;
};

}  // namespace engine
