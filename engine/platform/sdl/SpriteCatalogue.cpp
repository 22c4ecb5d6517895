/*
 * Turns an id string into a SpriteLook by testing it against a fixed sequence of names and
 * prefixes, where the first match wins. Numbered turrets and items come first, then aliases and
 * renamed prefixes, which call look() again with another id, then the concrete shapes. An id that
 * matches nothing reaches the last lines and gets a hashed colour and a question mark. No state is
 * kept and the result depends on the id alone, which is what lets callers cache by id.
 */
#include "engine/platform/sdl/SpriteCatalogue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

namespace {

// Takes the hue in degrees, with saturation and value from 0 to 1. The strongest channel ends at v
// and the weakest at v - c. For h 60, s 0.75, v 0.95: c and x are 0.7125 and m is 0.2375, giving
// the yellow 0.95, 0.95, 0.2375.
Color hsv(float h, float s, float v, float a = 1) {
  h = std::fmod(h, 360.0f);
  // fmod keeps the sign of its input, so a negative hue has to be moved into 0 to 360 before the
  // branches below.
  if (h < 0) h += 360;
  const float c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60, 2.0f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  if (h < 60) { r = c; g = x; }
  else if (h < 120) { r = x; g = c; }
  else if (h < 180) { g = c; b = x; }
  else if (h < 240) { g = x; b = c; }
  else if (h < 300) { r = x; b = c; }
  else { r = c; b = x; }
  return {r + m, g + m, b + m, a};
}

// 32-bit FNV-1a, used instead of std::hash because its value is the same with every standard
// library, so a hashed colour stays put. The unsigned char keeps bytes above 127 from being
// sign-extended.
uint32_t hashOf(std::string_view s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// The number after the last '_' when the id is prefix_N; 0 otherwise.
int suffixNumber(std::string_view id, std::string_view prefix) {
  // An id that is only the prefix has no number and gives 0, the same as a wrong prefix.
  if (id.size() <= prefix.size() || id.substr(0, prefix.size()) != prefix) return 0;
  int n = 0;
  for (char c : id.substr(prefix.size())) {
    // The limit is tested before the next digit is added, so n never exceeds 1000009 and cannot
    // overflow. One non-digit makes the whole suffix count as 0, as in turret_12a.
    if (c < '0' || c > '9' || n > 100000) return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

// substr stops at the end of s, so an s shorter than p compares unequal instead of throwing.
bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

const Color kInk{0.08f, 0.08f, 0.12f, 1};

SpriteLook turret(int level) {
  SpriteLook l;
  l.shape = SpriteShape::Turret;
  // Levels above the last one reuse its body, while the label below still shows the real level.
  const int clamped = std::clamp(level, 1, SpriteCatalogue::kTurretLevels);
  // Level 14 gives 13 / 6 = tier 2 and 13 % 6 = step 1: a pentagon with hue 60 + 24 = 84,
  // saturation 0.65 and value 0.87.
  const int tier = (clamped - 1) / 6;  // 0..4: the body's shape
  const int step = (clamped - 1) % 6;  // 0..5: the body's colour within a tier
  l.sides = 3 + tier;
  l.fill = hsv(step * 60.0f + tier * 12.0f, 0.75f - tier * 0.05f, 0.95f - tier * 0.04f);
  l.outline = kInk;
  l.detail = Color{0.35f, 0.37f, 0.42f, 1};
  l.label = std::to_string(level);
  // Inside the dark disc behind the number and inside the body's inscribed circle.
  constexpr float kPi = 3.14159265f;
  // A polygon's inscribed radius is its outer radius times cos(pi / sides). A triangle gets 0.64 *
  // 0.5 - 0.04 = 0.28; from four sides up that term is above 0.4, so 0.34 applies.
  l.labelRadius = std::min(0.34f, 0.64f * std::cos(kPi / static_cast<float>(l.sides)) - 0.04f);
  return l;
}

SpriteLook enemy(std::string_view kind, int sub) {
  SpriteLook l;
  l.outline = kInk;
  // Sub-kinds 0 and 1 keep the full colour, each later one is 12 percent darker, and the fifth and
  // beyond share 0.52. Sub-kind 3 gives 1 - 0.24 = 0.76. Only the fill is shaded, not the detail
  // colour.
  const float shade = 1.0f - 0.12f * static_cast<float>(std::min(sub > 0 ? sub - 1 : 0, 4));
  auto tint = [&](Color c) { return Color{c.r * shade, c.g * shade, c.b * shade, 1}; };
  if (kind == "virus") {
    l.shape = SpriteShape::Virus;
    l.fill = tint(Color::rgba8(120, 220, 80));
    l.detail = Color::rgba8(40, 90, 30);
  } else if (kind == "rock") {
    l.shape = SpriteShape::Rock;
    l.fill = tint(Color::rgba8(150, 120, 95));
    l.detail = Color::rgba8(95, 75, 60);
  } else if (kind == "trap") {
    l.shape = SpriteShape::Trap;
    l.fill = tint(Color::rgba8(200, 60, 170));
    l.detail = Color::rgba8(255, 220, 250);
  } else {
    // Every kind not named above lands here, not just boss, and gets the larger texture.
    l.shape = SpriteShape::Boss;
    l.fill = tint(Color::rgba8(210, 40, 40));
    l.detail = Color::white();
    l.width = l.height = 192;
  }
  return l;
}

// Takes the first character of up to two words split at '_' or '-': speed_up gives SU and ads
// gives A. Repeated or leading separators add nothing.
std::string initials(std::string_view name) {
  std::string out;
  bool start = true;
  for (char c : name) {
    if (c == '_' || c == '-') {
      start = true;
      continue;
    }
    // toupper is undefined for negative values, hence the cast through unsigned char.
    if (start && out.size() < 2) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    start = false;
  }
  // Assigning a literal here trips a false -Wrestrict in GCC 12 at -O3; append instead.
  if (out.empty()) out.push_back('?');
  return out;
}

}  // namespace

// The calls back into look() end after one step: no alias target is itself an alias, and an id
// starting with icon_ matches none of the renamed prefixes.
SpriteLook SpriteCatalogue::look(const std::string& id) {
  SpriteLook l;
  const std::string_view s = id;
  if (int n = suffixNumber(s, "turret_"); n > 0) return turret(n);
  // The tables' names for pictures that already have a look.
  if (int n = suffixNumber(s, "item_moving_"); n > 0) return turret(n);
  // item_moving_3 cannot match here, since its suffix after item_ is not all digits.
  if (int n = suffixNumber(s, "item_"); n > 0) return turret(n);
  static const std::pair<std::string_view, const char*> kAliases[] = {
      {"reward_diamonds", "diamond"},        {"currency_diamonds", "diamond"}, {"reward_box", "box"},
      {"reward_cash", "coin"},               {"currency_cash", "coin"},        {"reward_speedup", "icon_speed_up"},
      {"reward_x5rewardcoins", "icon_x5_coins"}, {"currency_ads", "icon_ads"}, {"currency_lock", "icon_lock"},
      {"currency_coca", "icon_coca"},
  };
  for (const auto& [from, to] : kAliases)
    if (s == from) return look(to);
  // The renamed id runs through all the tests again, so mission_coin becomes icon_coin and draws
  // the coin, not a badge. A bare prefix is left for the fallback.
  for (std::string_view prefix : {"mission_", "boost_", "flag_"})
    if (startsWith(s, prefix) && s.size() > prefix.size()) return look("icon_" + id.substr(prefix.size()));
  if (startsWith(s, "enemy_")) {
    std::string_view rest = s.substr(6);
    int sub = 0;
    // For enemy_rock_3, rest is rock_3: the number is read with the prefix rock_, giving 3, and
    // only then is rest cut to rock. Without a second '_' the sub-kind stays 0.
    if (auto us = rest.find('_'); us != std::string_view::npos) {
      sub = suffixNumber(rest, rest.substr(0, us + 1));
      rest = rest.substr(0, us);
    }
    return enemy(rest, sub);
  }
  if (s == "bullet" || startsWith(s, "bullet_")) {
    // A plain bullet and a suffix that is no number both give 0 and hue 50; bullet_3 gets 50 + 111
    // = 161.
    const int n = suffixNumber(s, "bullet_");
    l.shape = SpriteShape::Bullet;
    l.fill = hsv(50.0f + n * 37.0f, 0.8f, 1.0f);
    l.outline = Color{1, 1, 1, 0.9f};
    l.width = 48;
    l.height = 96;
    return l;
  }
  if (s == "rocket") {
    l.shape = SpriteShape::Rocket;
    l.fill = Color::rgba8(235, 90, 50);
    l.outline = kInk;
    l.detail = Color::rgba8(255, 210, 80);
    l.width = 64;
    l.height = 128;
    return l;
  }
  if (int n = suffixNumber(s, "badge_"); n > 0) {
    l.shape = SpriteShape::Badge;
    // The hue repeats after six badges, so badge_7 has the colour of badge_1 and differs by its
    // label.
    l.fill = hsv(static_cast<float>((n - 1) % 6) * 60.0f + 20.0f, 0.75f, 0.95f);
    l.outline = kInk;
    l.label = std::to_string(n);
    l.width = l.height = 64;
    return l;
  }
  if (s == "box" || startsWith(s, "box_")) {
    // Named kinds (box_shopbox) get a colour of their own, like numbered ones.
    int n = suffixNumber(s, "box_");
    // The hash picks 1 to 5, so a named box shares its colour with one of box_1 to box_5.
    if (n == 0 && s.size() > 4) n = static_cast<int>(hashOf(s.substr(4)) % 5) + 1;
    l.shape = SpriteShape::Box;
    l.fill = hsv(25.0f + n * 70.0f, 0.65f, 0.85f);
    // This hue is the fill's plus 180, the opposite colour: box_2 has a fill of 165 and a detail
    // of 345.
    l.detail = hsv(n * 70.0f + 205.0f, 0.7f, 1.0f);
    l.outline = kInk;
    return l;
  }
  if (s == "coin" || s == "icon_coin") {
    l.shape = SpriteShape::Coin;
    l.fill = Color::rgba8(255, 200, 40);
    l.detail = Color::rgba8(200, 130, 20);
    l.outline = Color::rgba8(120, 70, 10);
    l.label = "$";
    return l;
  }
  if (s == "coca" || s == "icon_coca") {
    l.shape = SpriteShape::Coin;
    l.fill = Color::rgba8(230, 60, 55);
    l.detail = Color::rgba8(170, 25, 30);
    l.outline = Color::rgba8(90, 10, 15);
    l.label = "C";
    return l;
  }
  if (s == "diamond" || s == "icon_diamond") {
    l.shape = SpriteShape::Diamond;
    l.fill = Color::rgba8(80, 220, 255);
    l.detail = Color::rgba8(220, 250, 255);
    l.outline = Color::rgba8(20, 80, 140);
    return l;
  }
  if (s == "star" || s == "icon_star") {
    l.shape = SpriteShape::Star;
    l.fill = Color::rgba8(255, 225, 60);
    l.outline = Color::rgba8(150, 90, 0);
    return l;
  }
  if (s == "ui_hand") {
    l.shape = SpriteShape::Hand;
    l.fill = Color::rgba8(255, 224, 189);
    l.outline = kInk;
    return l;
  }
  // This and the other exact icon names must be tested before the general icon_ branch, which
  // would turn them into lettered badges.
  if (s == "icon_close") {
    l.shape = SpriteShape::Cross;
    l.fill = Color::rgba8(230, 70, 60);
    l.detail = Color::white();
    l.outline = kInk;
    return l;
  }
  if (startsWith(s, "icon_")) {
    l.shape = SpriteShape::Badge;
    // The whole id is hashed, so a mission_ or boost_ id has the same colour as the icon_ id it
    // was renamed to.
    l.fill = hsv(static_cast<float>(hashOf(s) % 360), 0.6f, 0.85f);
    l.outline = kInk;
    l.label = initials(s.substr(5));
    return l;
  }
  if (startsWith(s, "fx_")) {
    l.shape = SpriteShape::Star;
    l.fill = Color{1, 1, 0.85f, 0.9f};
    return l;
  }
  // UI shapes are white so that Image::color tints them.
  if (s == "ui_panel" || s == "ui_button" || s == "ui_field") {
    l.shape = SpriteShape::RoundedRect;
    l.width = 256;
    l.height = s == "ui_panel" ? 256 : 96;
    if (s == "ui_field") l.outline = Color{0.55f, 0.55f, 0.6f, 1};
    l.border = s == "ui_panel" ? 48 : 24;  // the rounded corners keep their size at any panel size
    return l;
  }
  if (s == "ui_bar") {
    l.shape = SpriteShape::RoundedRect;
    l.width = 256;
    l.height = 32;
    return l;
  }
  if (s == "ui_round" || s == "circle") {
    l.shape = SpriteShape::Circle;
    return l;
  }
  if (s == "ui_ring") {
    l.shape = SpriteShape::Ring;
    return l;
  }
  // The defaults of SpriteLook are already the wanted picture: a plain white 128 by 128 square.
  if (s == "square" || s == "white") return l;
  l.shape = SpriteShape::RoundedRect;
  l.fill = hsv(static_cast<float>(hashOf(s) % 360), 0.5f, 0.8f);
  l.outline = kInk;
  l.label = "?";
  return l;
}

}  // namespace engine
