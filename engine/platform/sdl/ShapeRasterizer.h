#pragma once
// Draws a SpriteLook into straight-alpha RGBA pixels (row by row, top row
// first), with anti-aliased edges. Pure software, no SDL: the sprite textures
// are made from its output once per id. The label is not drawn here (it needs
// a font); ShapeRasterizer only leaves room for it.
#include <cstdint>
#include <vector>

#include "engine/platform/sdl/SpriteLook.h"

namespace engine {

class ShapeRasterizer {
 public:
  // Resizes `rgba` to width * height * 4 bytes and fills it.
  static void rasterize(const SpriteLook& look, std::vector<uint8_t>& rgba);
};

}  // namespace engine
