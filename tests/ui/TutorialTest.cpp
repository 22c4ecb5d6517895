// The first-minute tutorial of the real game scene, played through touches.
#include <gtest/gtest.h>

#include <optional>

#include "game/enemy/EnemyManager.h"
#include "game/grid/BoxBehaviour.h"
#include "game/shop/ShopManager.h"
#include "tests/game/reward/RewardFixture.h"
#include "ui/TutorialManager.h"
#include "ui/UITutorial.h"

namespace {

using Step = TutorialManager::Step;

class Tutorial : public RewardFixture {
 protected:
  Tutorial() { NewPlayer(); }
  TutorialManager& tutorial() { return *TutorialManager::InstanceIn(engine()); }
  UITutorial& overlay() { return *tutorial()._UiTutorial; }
  EnemyManager& enemies() { return *EnemyManager::InstanceIn(engine()); }
  int Items() {
    int n = 0;
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 4; ++y) n += (At(x, y) && !dynamic_cast<BoxBehaviour*>(At(x, y))) ? 1 : 0;
    return n;
  }
  // The canvas point of a world position, to check it against the clear window.
  engine::Vec2 Canvas(engine::Vec3 w) { return engine::Letterbox::screenToCanvas(Screen(w)); }
  void BuyAndOpen() {
    ASSERT_EQ(tutorial().CurrentStep(), Step::TapQuickBuy);
    Touch("btnQuickBuy");
    Settle();
    ASSERT_EQ(tutorial().CurrentStep(), Step::OpenBox);
    const auto box = BoxCell();
    ASSERT_TRUE(box);
    EXPECT_TRUE(overlay().Window().contains(Canvas(Finger(box->first, box->second))));
    const double coins = PlayerData::Coins;
    Touch("btnQuickBuy");  // dimmed now: no second box
    EXPECT_EQ(PlayerData::Coins, coins);
    Tap(Finger(box->first, box->second));
    Settle();
    EXPECT_EQ(BoxCell(), std::nullopt);
  }
};

TEST_F(Tutorial, ANewPlayerBuysOpensAndMergesAndOnlyThenTheEnemiesCome) {
  PlayerData::Level = 5;
  StartRecorded();
  ASSERT_EQ(tutorial().CurrentTutorial(), TutorialEnums::TutorialId::HowToPlayGame);
  EXPECT_TRUE(overlay().IsShown());
  EXPECT_EQ(overlay().HintKey(), "Text_tutorial_tap_buy");
  EXPECT_FALSE(enemies().IsReady);
  // Everything but the target is dimmed and deaf.
  Touch("btnShop");
  EXPECT_FALSE(ShopManager::InstanceIn(engine())->transform_item_shop->activeInHierarchy());
  Touch("btnSettings");
  EXPECT_FALSE(Find("UISettingsManagerHud")->activeInHierarchy());

  // A player without the cash for the first box is given it.
  BuyAndOpen();
  EXPECT_EQ(Items(), 1);
  BuyAndOpen();  // one turret cannot merge: the lesson asks for a second box
  ASSERT_EQ(Items(), 2);
  ASSERT_EQ(tutorial().CurrentStep(), Step::Merge);
  EXPECT_EQ(overlay().HintKey(), "Text_tutorial_merge");
  EXPECT_FALSE(PlayerData::IsTutorialCompleted(TutorialEnums::TutorialId::HowToPlayGame));

  // Tapping a turret is not merging.
  int ax = -1, ay = -1, bx = -1, by = -1;
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 4; ++y)
      if (At(x, y)) (ax < 0 ? (ax = x, ay = y) : (bx = x, by = y));
  Tap(Finger(ax, ay));
  Settle();
  EXPECT_EQ(tutorial().CurrentStep(), Step::Merge);
  // Delete refused while the lesson runs.
  Drag(Finger(ax, ay), {GameScene::kDeleteX, GameScene::kDeleteY + GameScene::kCellHeight * 0.5f, 0});
  Settle();
  EXPECT_EQ(Items(), 2);

  Drag(Finger(ax, ay), Finger(bx, by));
  Settle();
  EXPECT_EQ(Items(), 1);
  EXPECT_TRUE(PlayerData::IsTutorialCompleted(TutorialEnums::TutorialId::HowToPlayGame));
  EXPECT_EQ(store().getInt("TutorialId-1", 0), 1);
  EXPECT_FALSE(overlay().IsShown());
  EXPECT_FALSE(tutorial().IsTutorialActive());
  EXPECT_TRUE(enemies().IsReady);
  int frames = 0;
  while (enemies().size == 0 && frames++ < 60 * 3) stepFrames(1);
  EXPECT_GT(enemies().size, 0) << "enemies come";
}

// Boxes keep landing while the lesson asks for one to be opened (the periodic box): the window stays on
// the box the hand points at, so the player's tap on it is never refused.
TEST_F(Tutorial, TheWindowStaysOnItsBoxWhileOtherBoxesLand) {
  PlayerData::Level = 5;
  StartRecorded();
  Touch("btnQuickBuy");
  Settle();
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(tutorial().CurrentStep(), Step::OpenBox);
    std::optional<std::pair<int, int>> pointed;
    for (int x = 0; x < 5 && !pointed; ++x)
      for (int y = 0; y < 4 && !pointed; ++y)
        if (dynamic_cast<BoxBehaviour*>(At(x, y)) && overlay().Window().contains(Canvas(Finger(x, y))))
          pointed = std::pair{x, y};
    ASSERT_TRUE(pointed);
    const auto [x, y] = *pointed;
    grid().SetRandomTouchBoxReward();  // another box lands somewhere
    Settle();
    EXPECT_TRUE(overlay().Window().contains(Canvas(Finger(x, y)))) << "the window left the box at " << x << "," << y;
    Tap(Finger(x, y));
    Settle();
    EXPECT_EQ(dynamic_cast<BoxBehaviour*>(At(x, y)), nullptr) << "the tap opened it";
  }
}

// The step follows what the grid holds, so a restart picks up where the player left.
TEST_F(Tutorial, ARestartResumesAtTheSameStep) {
  struct Case {
    const char* name;
    std::vector<std::tuple<int, int, int>> cells;
    Step want;
    const char* key;
  };
  const Case cases[] = {
      {"nothing yet", {}, Step::TapQuickBuy, "Text_tutorial_tap_buy"},
      {"one turret", {{0, 0, 1}}, Step::TapQuickBuy, "Text_tutorial_tap_buy"},
      {"a pair", {{0, 0, 1}, {3, 0, 1}}, Step::Merge, "Text_tutorial_merge"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store().deleteAll();
    PlayerData::Load();
    for (auto [x, y, level] : c.cells) PlayerData::SaveItemStatic(level, x, y);
    StartScene();
    EXPECT_EQ(tutorial().CurrentStep(), c.want);
    EXPECT_EQ(overlay().HintKey(), c.key);
    EXPECT_FALSE(enemies().IsReady);
  }
  // A player past the lesson never sees it.
  CompleteTutorial();
  StartScene();
  EXPECT_FALSE(tutorial().IsTutorialActive());
  EXPECT_FALSE(overlay().IsShown());
  EXPECT_TRUE(enemies().IsReady);
}

}  // namespace
