#pragma once
// A sprite drawn in the world (not on a canvas), centred on its transform,
// `size` world units wide and high before scale, tinted by `color`. Higher
// sortingOrder draws on top.
#include <string>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  ~SpriteRenderer() override;

  std::string sprite;
  Color color = Color::white();
  Vec2 size{1, 1};
  int sortingOrder = 0;
  bool flipX = false;

 protected:
  void attached() override;
};

}  // namespace engine
