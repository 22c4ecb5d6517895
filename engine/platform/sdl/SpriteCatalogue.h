#pragma once
// Maps sprite ids to procedural looks. Game code only names ids; what they
// look like is decided here (see docs/sprites.md for the ids):
//   turret_N (N = item level; 1-30 all differ, the number is drawn on it),
//   enemy_virus / enemy_rock / enemy_trap / enemy_boss (optional _N sub-kind),
//   bullet, bullet_N, rocket, box, box_N, coin, diamond, star,
//   icon_close, icon_NAME (a round badge with the name's initials),
//   ui_panel, ui_button, ui_field, ui_bar, ui_round, ui_ring, circle, square, fx_NAME.
// Unknown ids get a rounded square in a colour derived from the id, so a
// typo shows on screen instead of vanishing.
#include <string>

#include "engine/platform/sdl/SpriteLook.h"

namespace engine {

class SpriteCatalogue {
 public:
  static SpriteLook look(const std::string& id);
  static constexpr int kTurretLevels = 30;
};

}  // namespace engine
