// The procedural art: turret levels must be told apart at a glance, and an
// unknown id must show up on screen rather than vanish.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/platform/sdl/ShapeRasterizer.h"
#include "engine/platform/sdl/SpriteCatalogue.h"

namespace {

using namespace engine;

TEST(SpriteCatalogue, EveryTurretLevelLooksDifferentAndShowsItsNumber) {
  // Equal looks collapse into one entry, so the set reaches kTurretLevels only if no two levels
  // share both side count and colour.
  std::set<std::tuple<int, int, int, int>> looks;
  for (int level = 1; level <= SpriteCatalogue::kTurretLevels; ++level) {
    const SpriteLook l = SpriteCatalogue::look("turret_" + std::to_string(level));
    EXPECT_EQ(l.shape, SpriteShape::Turret);
    EXPECT_EQ(l.label, std::to_string(level));
    // Colours are compared as whole steps of 0 to 255, so a difference too small to change a step
    // does not count as a different look.
    looks.insert({l.sides, static_cast<int>(l.fill.r * 255), static_cast<int>(l.fill.g * 255),
                  static_cast<int>(l.fill.b * 255)});
  }
  EXPECT_EQ(looks.size(), static_cast<size_t>(SpriteCatalogue::kTurretLevels));
  // Beyond the table the body repeats the top level's, but the number still tells.
  EXPECT_EQ(SpriteCatalogue::look("turret_31").label, "31");
}

TEST(SpriteCatalogue, KindsHaveTheirOwnShapesAndUnknownIdsStayVisible) {
  const std::pair<const char*, SpriteShape> cases[] = {
      {"enemy_virus", SpriteShape::Virus}, {"enemy_rock_2", SpriteShape::Rock}, {"enemy_trap", SpriteShape::Trap},
      {"enemy_boss", SpriteShape::Boss},   {"bullet_3", SpriteShape::Bullet},   {"coin", SpriteShape::Coin},
      {"diamond", SpriteShape::Diamond},   {"box_1", SpriteShape::Box},         {"icon_close", SpriteShape::Cross},
      {"icon_shop", SpriteShape::Badge},
  };
  for (const auto& [id, shape] : cases) EXPECT_EQ(SpriteCatalogue::look(id).shape, shape) << id;

  // Known prefixes with a missing or non-numeric ending are here beside the empty id, since a
  // prefix match alone must not lead to an empty picture.
  for (const char* id : {"no_such_sprite", "turret_", "turret_x", "", "enemy_"}) {
    const SpriteLook l = SpriteCatalogue::look(id);
    std::vector<uint8_t> px;
    ShapeRasterizer::rasterize(l, px);
    size_t opaque = 0;
    // Pixels take four bytes with alpha last, so the loop starts at 3 and steps by 4.
    for (size_t i = 3; i < px.size(); i += 4) opaque += px[i] > 128;
    // px.size() / 4 is the number of pixels, and more than a third of them must be opaque. A 64 by
    // 64 picture would need over 1365.
    EXPECT_GT(opaque, px.size() / 4 / 3) << "'" << id << "' draws something";
  }
}

TEST(SpriteCatalogue, EveryPictureTheGameTablesNameHasALook) {
  size_t named = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(TM_ASSETS_DIR) + "/tables")) {
    std::ifstream in(entry.path());
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                              const std::string& key) {
      if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) walk(it.value(), it.key());
      } else if (j.is_array()) {
        // Elements inherit the key of their array, so in {"icons": ["a", "b"]} both strings are
        // checked.
        for (const auto& v : j) walk(v, key);
      } else if (j.is_string() && (key.find("Icon") != std::string::npos || key.find("icon") != std::string::npos)) {
        ++named;
        EXPECT_NE(SpriteCatalogue::look(j.get<std::string>()).label, "?")
            << entry.path().filename().string() << ": \"" << j.get<std::string>() << "\" draws as unknown";
      }
    };
    walk(nlohmann::json::parse(in), "");
  }
  // Guards against passing on nothing: if the tables moved or their keys were renamed, the walk
  // would find no names and the check above would never run. Repeated names count each time.
  EXPECT_GT(named, 100u);
}

}  // namespace
