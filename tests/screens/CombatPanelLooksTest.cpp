// The round banner and the level-up panel of the game scene drawn offscreen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "data/save/Contains.h"
#include "data/save/PlayerData.h"
#include "engine/locale/JsonLocale.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewFind.h"
#include "game/combat/GameActionManager.h"
#include "game/enemy/RoundFlow.h"
#include "game/level/LevelPlayerManager.h"
#include "tests/game/grid/GridFixture.h"
// Sampled pixels where a fault would show; TM_SCREENSHOT_DIR, when set, keeps each frame as a PNG.
class SceneCombatLooksTest : public GridFixture {
 protected:
  // The constructor runs before the test body, so the English texts are bound by the time the test
  // calls StartScene.
  SceneCombatLooksTest() : out(720, 1280) {
    locale = engine::JsonLocale::loadOrEmpty(engine::JsonLocale::defaultDir(), "en");
    ApplicationLanguage::Bind(*locale);
  }
  // The bound texts are reached through static members, so they are reset here to keep this
  // language from reaching the next test.
  ~SceneCombatLooksTest() override { ApplicationLanguage::ResetForTests(); }
  RoundFlow& flow() { return *RoundFlow::InstanceIn(engine()); }
  // A failed ASSERT leaves only this function; the calling test goes on with whatever the picture
  // holds.
  void render(const char* name) {
    ASSERT_TRUE(out.ok()) << out.error();
    out.render(engine());
    if (const char* dir = std::getenv("TM_SCREENSHOT_DIR")) out.savePng(std::string(dir) + "/" + name + ".png");
  }
  // Takes canvas coordinates with the origin in the middle of the screen and y upwards: (-250,
  // -100) reads pixel column 110, row 740.
  engine::Color at(float x, float y) const { return out.pixel(static_cast<int>(x + 360), static_cast<int>(640 - y)); }
  // Samples every second unit both ways, so the result counts samples, not pixels: an area of 520
  // by 90 gives 260 * 45 = 11700 of them.
  int brightPixels(float cx, float cy, float w, float h) const {
    int n = 0;
    for (float y = cy - h / 2; y < cy + h / 2; y += 2)
      for (float x = cx - w / 2; x < cx + w / 2; x += 2) {
        const engine::Color c = at(x, y);
        n += c.r > 0.85f && c.g > 0.7f;  // the banner's yellow (or anything lighter)
      }
    return n;
  }
  std::shared_ptr<engine::JsonLocale> locale;
  engine::OffscreenRenderer out;
};

TEST_F(SceneCombatLooksTest, TheNewWaveBannerAndTheLevelUpPanelShowTheirTexts) {
  CompleteTutorial();
  StartScene();
  // The scene may already have bright samples where the banner appears, so they are counted first
  // and the banner must add more than 50.
  const int before = brightPixels(0, 188, 520, 90);
  flow().EnableNextGame();
  stepFrames(40);  // the banner has popped in
  ASSERT_TRUE(screen().group_new_wave->activeSelf());
  EXPECT_EQ(screen().text_new_wave->text, RoundFlow::NewWaveText(PlayerData::LevelRound));
  render("new-wave");
  EXPECT_GT(brightPixels(0, 188, 520, 90), before + 50) << "the banner's text is drawn";

  GameActionManager& actions = *GameActionManager::InstanceIn(engine());
  // The level rises inside this call: it is checked below before another frame is stepped.
  actions.SetExp(Contains::ExpNeedReach);
  EXPECT_EQ(PlayerData::Level, 2);
  stepFrames(60 * 3);  // the badge animation has ended
  LevelPlayerManager& panel = *LevelPlayerManager::InstanceIn(engine());
  ASSERT_TRUE(panel.IsShown());
  EXPECT_EQ(panel.text_level->text, "2");
  EXPECT_EQ(panel.label_level_up->text, ApplicationLanguage::Text_label_level_up);
  EXPECT_EQ(panel.label_reward_double->text, ApplicationLanguage::Text_label_reward_double);
  render("level-up");
  const engine::Color board = at(-250, -100);
  EXPECT_GT(board.r, 0.9f) << "the cream board";
  EXPECT_GT(board.g, 0.9f);
  // Read before the click, because closing may pay out. The last check only demands that no
  // diamonds are lost, not that some are gained.
  const int diamonds = PlayerData::Diamonds;
  engine::ViewFind::Child<engine::Button>(panel.transform_hub->gameObject(), "btnCloseReward")->click();
  stepFrames(120);
  EXPECT_FALSE(panel.IsShown());
  EXPECT_GE(PlayerData::Diamonds, diamonds);
}
