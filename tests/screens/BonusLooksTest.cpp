// The flying bonus drawn offscreen: its amount reads against whatever is behind it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/WorldText.h"
#include "engine/view/Camera.h"
#include "features/BonusManager.h"
#include "features/FxMoving.h"
#include "tests/game/grid/GridFixture.h"
#include "ui/GameScene.h"

namespace {

float Brightness(engine::Color c) { return (c.r + c.g + c.b) / 3; }

class BonusLooksTest : public GridFixture {};

TEST_F(BonusLooksTest, ItsAmountStaysReadableWhereverItFlies) {
  StartScene();
  BonusManager& bonus = *BonusManager::InstanceIn(engine());
  engine::Transform& coins = *bonus.transform_bonus_coins;
  coins.gameObject().setActive(true);
  bonus.fx_moving_bonus->setEnabled(false);  // held still for the picture
  coins.setLocalScale({BonusManager::kShownScale, BonusManager::kShownScale, 1});
  struct Where {
    const char* what;
    engine::Vec3 at;  // on the bonus path
  };
  const Where places[] = {
      {"the middle", {0, 0, 0}},
      {"high at the right end, under the boost buttons", {GameScene::kBonusHalfWidth, GameScene::kBonusHeightRange, 0}},
      {"low at the left end, over the firing row", {-GameScene::kBonusHalfWidth, -GameScene::kBonusHeightRange, 0}},
  };
  for (const Where& w : places)
    for (const char* amount : {"$60", "$21651534"}) {
      SCOPED_TRACE(std::string(w.what) + " " + amount);
      coins.setLocalPosition(w.at);
      engine::OffscreenRenderer withText(720, 1280), without(720, 1280);
      ASSERT_TRUE(withText.ok()) << withText.error();
      bonus.ShowAmount(amount);
      withText.render(engine());
      if (const char* dir = std::getenv("TM_SCREENSHOT_DIR")) withText.savePng(std::string(dir) + "/bonus-" + amount + ".png");
      bonus.value_bonus->text.clear();  // the same picture without the amount's letters
      without.render(engine());

      // The amount's ink: what changes when it is drawn; each ink pixel against what it hides.
      engine::Vec2 at = engine().subsystem<engine::Camera>().worldToScreen(bonus.value_bonus->transform().position().xy());
      at.y = 1280 - at.y;  // screen y grows upwards, pixel rows downwards
      int ink = 0, faint = 0;
      for (int y = static_cast<int>(at.y) - 40; y < static_cast<int>(at.y) + 40; ++y)
        for (int x = static_cast<int>(at.x) - 200; x < static_cast<int>(at.x) + 200; ++x) {
          if (x < 0 || y < 0 || x >= 720 || y >= 1280) continue;
          const engine::Color a = withText.pixel(x, y), b = without.pixel(x, y);
          if (a == b) continue;
          ++ink;
          faint += std::fabs(Brightness(a) - Brightness(b)) < 0.25f;
        }
      const int letters = static_cast<int>(std::string(amount).size());
      EXPECT_GT(ink, 60 * letters) << "the whole amount is drawn, not covered";
      // Anti-aliased glyph edges blend into the background; the body of every glyph must not.
      EXPECT_LT(faint, ink / 4) << faint << " of " << ink << " ink pixels barely differ from what is behind them";
    }
}

}  // namespace
