// The bottom bar's level-gated buttons drawn offscreen: greyed below their level, still
// answering a press; TM_SCREENSHOT_DIR, when set, keeps each frame as a PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "data/constants/GameConfig.h"
#include "data/save/Contains.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "game/combat/GameActionManager.h"
#include "tests/game/reward/RewardFixture.h"

namespace {

// One row per gated button. The loops in both tests and in Faces run over this table, so a new row
// is covered by all of them.
struct Gated {
  const char* button;
  int level;
  const char* close;  // the dialog it opens once its level is reached
};
const Gated kGated[] = {{"btnMissions", GameConfig::UnlockMissionLevel, "btnCloseMissions"},
                        {"btnWheel", GameConfig::UnlockLuckyWheelLevel, "btnWheelClose"},
                        {"btnBoosts", GameConfig::UnlockBoosterLevel, "btnBoostClose"}};

float Brightness(engine::Color c) { return (c.r + c.g + c.b) / 3; }
// The spread between the strongest and weakest channel: a pure grey gives 0, while (0.9, 0.6, 0.2)
// gives 0.7.
float Saturation(engine::Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

class FeatureButtonLooksTest : public RewardFixture {
 protected:
  FeatureButtonLooksTest() : out(720, 1280) {}

  // The mean colour of a button's face (a band above its caption's letters).
  engine::Color Face(const char* name) {
    // The position has its origin mid-screen with y upwards, while pixel rows grow downwards, so
    // negative offsets lie above the button's centre. A centre at y = -500 is read from row 1116
    // to row 1122.
    const engine::Vec3 c = Find(name)->transform().position();
    float r = 0, g = 0, b = 0;
    int n = 0;
    // Four rows of 41 samples, so n ends at 164 and the division below never meets zero.
    for (int y = -24; y <= -18; y += 2)
      for (int x = -40; x <= 40; x += 2) {
        const engine::Color p = out.pixel(static_cast<int>(c.x) + x + 360, 640 - static_cast<int>(c.y) + y);
        r += p.r, g += p.g, b += p.b, ++n;
      }
    return {r / n, g / n, b / n, 1};
  }
  // Draws one frame and reads every button from it. Face only reads the last picture in out, so
  // the render has to come first.
  std::map<std::string, engine::Color> Faces(const std::string& picture) {
    EXPECT_TRUE(out.ok()) << out.error();
    out.render(engine());
    if (const char* dir = std::getenv("TM_SCREENSHOT_DIR")) out.savePng(std::string(dir) + "/" + picture + ".png");
    std::map<std::string, engine::Color> faces;
    for (const Gated& g : kGated) faces[g.button] = Face(g.button);
    return faces;
  }

  engine::OffscreenRenderer out;
};

TEST_F(FeatureButtonLooksTest, GreyedBelowTheirLevelAndStillNamingTheLevelOnAPress) {
  CompleteTutorial();
  // Level 7 has all three buttons open; its colours are the reference for the locked ones.
  PlayerData::Level = 7;
  StartRecorded();
  const auto open = Faces("feature-buttons-open");
  for (int level : {1, 2}) {
    PlayerData::Level = level;
    // The level is set before the scene starts again, so each round begins with a new scene at
    // that level.
    StartRecorded();
    const auto shown = Faces("feature-buttons-level-" + std::to_string(level));
    for (const Gated& g : kGated) {
      SCOPED_TRACE(std::string(g.button) + " at level " + std::to_string(level));
      const bool locked = level < g.level;
      EXPECT_EQ(ButtonNamed(g.button)->drawnDisabled, locked);
      const engine::Color was = open.at(g.button), now = shown.at(g.button);
      if (locked) {
        // Both limits are relative to the same button when open: a brightness of 0.6 must fall
        // below 0.45, and a saturation of 0.5 below 0.25.
        EXPECT_LT(Brightness(now), Brightness(was) * 0.75f) << "darker than the open button";
        EXPECT_LT(Saturation(now), Saturation(was) * 0.5f) << "grey, not its colour";
      } else {
        EXPECT_NEAR(Brightness(now), Brightness(was), 0.02f);
      }
      // The press still reaches the button: it names the level or opens the feature.
      Touch(g.button);
      // An open button must leave the banner empty, which only holds if the text from the previous
      // press has gone; hence the frames stepped at the end of each round.
      EXPECT_EQ(Banner(), locked ? "Reach level " + std::to_string(g.level) + " to unlock" : "");
      EXPECT_EQ(app().IsDialogEnable, !locked);
      // The dialog is closed after its flag has been checked, so that it does not stand in the way
      // of the next button's press.
      if (!locked) Touch(g.close);
      stepFrames(240);  // the banner goes
    }
  }
}

TEST_F(FeatureButtonLooksTest, TheLevelUpThatOpensThemTurnsThemNormalAtOnce) {
  CompleteTutorial();
  PlayerData::Level = 2;
  StartRecorded();
  // These three checks fix the starting point: at level 2 the wheel is already open and the other
  // two are not, so the change after the level-up means something.
  ASSERT_TRUE(ButtonNamed("btnBoosts")->drawnDisabled);
  ASSERT_TRUE(ButtonNamed("btnMissions")->drawnDisabled);
  ASSERT_FALSE(ButtonNamed("btnWheel")->drawnDisabled);
  GameActionManager::InstanceIn(engine())->SetExp(Contains::ExpNeedReach);
  // One frame has to be enough, and the scene is not started again: the running buttons must
  // follow the new level themselves.
  stepFrames(1);
  ASSERT_EQ(PlayerData::Level, 3);
  for (const Gated& g : kGated) EXPECT_FALSE(ButtonNamed(g.button)->drawnDisabled) << g.button;
}

}  // namespace
