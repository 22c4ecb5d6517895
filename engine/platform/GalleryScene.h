#pragma once
// The front end's test bed: every UI element kind, a panel opened through the
// panel manager, every turret level and enemy kind, and Chinese next to English
// text. Register it with addScene(index, GalleryScene::kName, GalleryScene::build).
// Element names and places are fixed so tests can find and sample them.
#include "engine/math/Vec.h"

namespace engine {

class Engine;

class GalleryScene {
 public:
  static constexpr const char* kName = "gallery";
  static constexpr const char* kPanelName = "GalleryPanel";

  // Canvas positions (centre origin, y up) of elements the tests sample.
  static constexpr Vec2 kBarPos{-150, -120};       // a horizontal bar, 300 x 36, filled 60 %
  static constexpr float kBarWidth = 300, kBarHeight = 36, kBarFill = 0.6f;
  static constexpr Vec2 kRadialPos{220, -120};     // a radial timer, 120 x 120, filled 75 %
  static constexpr Vec2 kRadialTextOffset{-110, 0};  // its "45s", white, left of it
  static constexpr Vec2 kEnabledButtonPos{-170, -250};
  static constexpr Vec2 kDisabledButtonPos{170, -250};
  static constexpr Vec2 kButtonSize{280, 90};
  static constexpr Vec2 kInputPos{0, -360};
  static constexpr Vec2 kEnglishPos{-180, -460};
  static constexpr Vec2 kChinesePos{180, -460};

  static void build(Engine& engine);
};

}  // namespace engine
