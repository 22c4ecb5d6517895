// The publisher layer's panels drawn offscreen: a few sampled pixels per panel
// where a fault would show (no golden images, so font hinting does not matter).
// TM_SCREENSHOT_DIR, when set, also keeps each frame as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "account/PanelAccount.h"
#include "account/PanelCatalogue.h"
#include "ads/PanelReward.h"
#include "ads/PanelRewardData.h"
#include "engine/host/OverlayRewardVideoPlayer.h"
#include "engine/host/ScriptedRewardVideoPlayer.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/ui/PanelManager.h"
#include "start/KivoHome.h"
#include "start/PanelAppUpdate.h"
#include "start/StartScenes.h"
#include "start/session/DeviceKeys.h"
#include "tests/support/system/SystemFixture.h"

namespace {

using engine::Color;
using engine::Vec2;

float brightness(Color c) { return (c.r + c.g + c.b) / 3; }
bool near(Color a, Color b) {
  const float d = 2.5f / 255;
  return std::abs(a.r - b.r) <= d && std::abs(a.g - b.g) <= d && std::abs(a.b - b.b) <= d;
}
Color rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

class PanelLooksTest : public SystemFixture {
 protected:
  PanelLooksTest() : out(720, 1280) { PanelCatalogue::install(engine()); }

  void render(const char* name) {
    ASSERT_TRUE(out.ok()) << out.error();
    stepFrames(2);
    out.render(engine());
    if (const char* dir = std::getenv("TM_SCREENSHOT_DIR")) out.savePng(std::string(dir) + "/" + name + ".png");
  }
  Color at(Vec2 canvas) const { return out.pixel(static_cast<int>(canvas.x + 360), static_cast<int>(640 - canvas.y)); }
  int brightPixels(Vec2 centre, Vec2 size) const {
    int n = 0;
    for (float y = centre.y - size.y / 2; y < centre.y + size.y / 2; ++y)
      for (float x = centre.x - size.x / 2; x < centre.x + size.x / 2; ++x) n += brightness(at({x, y})) > 0.8f;
    return n;
  }
  engine::PanelManager& panels() { return engine().subsystem<engine::PanelManager>(); }

  engine::OffscreenRenderer out;
};

TEST_F(PanelLooksTest, RewardPanelDimsTheScreenAndItsBadgeGoesWithTheCountdown) {
  // An empty frame first: what the mask must darken.
  render("reward-before");
  const Color plain = at({0, 560});
  auto data = std::make_shared<PanelRewardData>();
  data->mCurSpecies = 200;
  data->mNextCdSec = 2;
  panels().open<PanelReward>(data);
  render("reward-counting");
  // The part of the badge over the button (its top half sits on the panel's cream).
  const Vec2 badge{155, -145};
  EXPECT_LT(brightness(at({0, 560})), brightness(plain) * 0.7f + 0.01f) << "the mask dims what is behind the panel";
  EXPECT_GT(brightPixels(badge, {30, 30}), 10) << "the countdown shows on its badge";
  stepFrames(60 * 3);
  render("reward-ready");
  EXPECT_EQ(brightPixels(badge, {30, 30}), 0) << "no stray figure once the countdown is over";
  EXPECT_TRUE(near(at({0, -170 - 30}), rgb(0xF2, 0x9D, 0x1F))) << "the button itself";
}

TEST_F(PanelLooksTest, UpdateAndAccountPanelsAreCreamLikeTheOthers) {
  const Color cream = rgb(0xFF, 0xF6, 0xE6);
  panels().open<PanelAppUpdate>();
  render("update");
  EXPECT_TRUE(near(at({-250, -230}), cream)) << "update panel";
  panels().closeAll();
  panels().open<PanelAccount>();
  render("account");
  EXPECT_TRUE(near(at({-250, -240}), cream)) << "account panel";
  EXPECT_TRUE(near(at({0, -150}), rgb(0xE2, 0x5B, 0x45))) << "the logout button";
  EXPECT_LT(brightness(at({0, 500})), 0.45f) << "dimmed behind";
}

TEST_F(PanelLooksTest, TheLoadingOverlayHidesTheStartScreen) {
  DeviceKeys::writeAgreePerson(1);  // no consent panel over the start screen
  StartScenes::registerAll(engine());
  engine().scenes().loadScene(StartScenes::kStart);
  stepFrames(90);  // the app information is in (it hides the overlay) and the version check's toast is gone
  KivoHome* home = KivoHome::InstanceIn(engine());
  ASSERT_NE(home, nullptr);
  home->showLoading();
  render("start-loading");
  const Color overlay = rgb(0x0E, 0x18, 0x30);
  for (Vec2 p : {Vec2{0, -220}, Vec2{0, -350}, Vec2{0, 110}, Vec2{-340, -620}})
    EXPECT_TRUE(near(at(p), overlay)) << p.x << "," << p.y;
}

TEST_F(PanelLooksTest, TheVideoOverlaysButtonHasRoundCorners) {
  auto inner = std::make_shared<engine::ScriptedRewardVideoPlayer>(5.0, engine::JsonObject{{"failType", 0}});
  engine::OverlayRewardVideoPlayer player(engine(), inner);
  player.play(engine::JsonObject{{"methed", "showRewardAd"}}, 0, [](const engine::JsonObject&) {});
  render("video");
  const Color blue = rgb(0x2F, 0x80, 0xED);
  EXPECT_TRUE(near(at({0, -360}), blue));
  EXPECT_FALSE(near(at({-240 + 1, -360 + 55 - 1}), blue)) << "top-left corner";
  EXPECT_FALSE(near(at({240 - 2, -360 - 55 + 1}), blue)) << "bottom-right corner";
}

}  // namespace
