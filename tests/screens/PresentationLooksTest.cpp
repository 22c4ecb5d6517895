// The rating prompt, the tutorial's dimmed screen and a hint drawn offscreen, in both languages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/locale/JsonLocale.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "tests/game/grid/GridFixture.h"
#include "ui/TutorialManager.h"
#include "ui/UIRateManager.h"
#include "ui/UITutorial.h"

// Sampled pixels where a fault would show; TM_SCREENSHOT_DIR, when set, keeps each frame as a PNG.
class PresentationLooksTest : public GridFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  // Runs once per language. The locale goes both to the engine as a service and to
  // ApplicationLanguage, before the test body starts a scene.
  PresentationLooksTest() : out(720, 1280) {
    locale = engine::JsonLocale::loadOrEmpty(engine::JsonLocale::defaultDir(), GetParam());
    engine().setService<engine::ILocale>(locale);
    ApplicationLanguage::Bind(*locale);
  }
  ~PresentationLooksTest() override { ApplicationLanguage::ResetForTests(); }
  // The language is part of the file name, so the two runs keep separate pictures, such as
  // rate-en.png and rate-zh-CN.png.
  void render(const std::string& name) {
    ASSERT_TRUE(out.ok()) << out.error();
    out.render(engine());
    if (const char* dir = std::getenv("TM_SCREENSHOT_DIR"))
      out.savePng(std::string(dir) + "/" + name + "-" + GetParam() + ".png");
  }
  // Canvas coordinates have their origin mid-screen with y upwards: (0, 70) reads pixel column
  // 360, row 570.
  engine::Color at(float x, float y) const { return out.pixel(static_cast<int>(x + 360), static_cast<int>(640 - y)); }
  // Counts the samples that match, taken every second unit: 400 by 60 gives 6000. The matcher is a
  // plain function pointer, so a lambda passed here must not capture anything.
  int pixels(float cx, float cy, float w, float h, bool (*match)(engine::Color)) const {
    int n = 0;
    for (float y = cy - h / 2; y < cy + h / 2; y += 2)
      for (float x = cx - w / 2; x < cx + w / 2; x += 2) n += match(at(x, y));
    return n;
  }
  static float light(engine::Color c) { return (c.r + c.g + c.b) / 3; }
  std::shared_ptr<engine::JsonLocale> locale;
  engine::OffscreenRenderer out;
};

TEST_P(PresentationLooksTest, TheRatingPromptShowsItsStarsTextAndBothButtons) {
  StartScene();
  UIRateManager::InstanceIn(engine())->EnableHud();
  stepFrames(2);
  render("rate");
  auto yellow = [](engine::Color c) { return c.r > 0.9f && c.g > 0.75f && c.b < 0.5f; };
  // Blue keeps this apart from yellow: white needs more than 0.9 of it and yellow less than 0.5,
  // so no sample counts as both.
  auto white = [](engine::Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };
  EXPECT_GT(pixels(0, 70, 400, 60, yellow), 100) << "the stars";
  EXPECT_GT(pixels(0, 150, 500, 50, yellow), 40) << "the title";
  EXPECT_GT(pixels(0, -30, 520, 90, white), 40) << "the description";
  // The two areas run from -230 to -30 and from 30 to 230, so one caption cannot pass for the
  // other.
  for (float x : {-130.0f, 130.0f}) EXPECT_GT(pixels(x, -160, 200, 60, white), 20) << "a caption at " << x;
}

TEST_P(PresentationLooksTest, TheTutorialDimsAllButItsWindowAndShowsItsText) {
  NewPlayer();
  StartScene();
  UITutorial& overlay = *TutorialManager::InstanceIn(engine())->_UiTutorial;
  ASSERT_TRUE(overlay.IsShown());
  render("tutorial");
  const engine::Rect w = overlay.Window();
  // One sample lies 8 units inside the window's left edge and the other 40 units outside it, at
  // the same height.
  const engine::Color inside = at(w.x + 8, w.y + w.h / 2), outside = at(w.x - 40, w.y + w.h / 2);
  EXPECT_GT(light(inside), light(outside) + 0.1f) << "the window is clear, its surround dimmed";
  auto brown = [](engine::Color c) { return c.r > 0.25f && c.r < 0.5f && c.g < 0.3f && c.b < 0.1f; };
  // The hint may stand above or below the window, so both places are counted and the sum is
  // judged. y grows upwards, so w.y is the window's lower edge.
  EXPECT_GT(pixels(0, w.y + w.h + 150, 540, 80, brown) + pixels(0, w.y - 150, 540, 80, brown), 40) << "the hint";
}

TEST_P(PresentationLooksTest, AHintShowsItsWindowTextAndHowToCloseIt) {
  // The tutorial flag and the level are both set before the scene starts.
  PlayerData::SaveTutorial(TutorialEnums::TutorialId::HowToUpgradeItems, false);
  PlayerData::Level = 2;
  StartScene();
  UITutorial& overlay = *TutorialManager::InstanceIn(engine())->_UiTutorial;
  // The hint comes after some delay, so this steps up to 1200 frames and stops at the first one
  // that shows it. The assertion after the loop catches running out of frames.
  for (int f = 0; f < 60 * 20 && !overlay.IsShown(); ++f) stepFrames(1);
  ASSERT_TRUE(overlay.IsShown());
  stepFrames(2);
  render("hint");
  const engine::Rect w = overlay.Window();
  // The bar behind the buttons, in the window's margin and further along.
  EXPECT_GT(light(at(w.x + w.w / 2, w.y + w.h - 4)), light(at(w.x + w.w / 2 + 300, w.y + w.h - 4)) + 0.05f)
      << "the window over the shop button is clear, its surround dimmed";
  auto brown = [](engine::Color c) { return c.r > 0.25f && c.r < 0.5f && c.g < 0.3f && c.b < 0.1f; };
  auto note = [](engine::Color c) { return c.r > 0.45f && c.r < 0.65f && c.g > 0.3f && c.g < 0.5f && c.b < 0.3f; };
  // Unlike the tutorial test, this one expects the text box above the window. The hint is sought
  // from 22 below to 58 above this height and the closing line from 63 to 37 below it, so the two
  // areas do not overlap.
  const float boxY = w.y + w.h + 150;
  EXPECT_GT(pixels(0, boxY + 18, 540, 80, brown), 40) << "the hint";
  EXPECT_GT(pixels(0, boxY - 50, 400, 26, note), 10) << "the line saying a tap closes it";
}

// Test names may hold only letters, digits and underscores, so zh-CN cannot serve as a suffix and
// becomes zh.
INSTANTIATE_TEST_SUITE_P(Languages, PresentationLooksTest, ::testing::Values("en", "zh-CN"),
                         [](const auto& info) { return std::string(info.param) == "en" ? "en" : "zh"; });
