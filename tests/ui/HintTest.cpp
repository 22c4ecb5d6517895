// The one-step hints after the first lesson, in the real game scene, played through touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "game/grid/BoxBehaviour.h"
#include "tests/game/reward/RewardFixture.h"
#include "ui/TutorialManager.h"
#include "ui/UISettingsManager.h"
#include "ui/UITutorial.h"

namespace {

using Id = TutorialEnums::TutorialId;

class Hints : public RewardFixture {
 protected:
  // Past the lesson, with only `pending` hints still to show (all of them when empty).
  void Pending(std::initializer_list<Id> pending) {
    for (int i = static_cast<int>(Id::HowToTouchBox); i < TutorialEnums::GetSizeTutorial(); ++i) {
      const auto id = static_cast<Id>(i);
      const bool open = pending.size() == 0 || std::find(pending.begin(), pending.end(), id) != pending.end();
      PlayerData::SaveTutorial(id, !open);
    }
  }
  TutorialManager& tutorial() { return *TutorialManager::InstanceIn(engine()); }
  UITutorial& overlay() { return *tutorial()._UiTutorial; }
  bool Saved(Id id) { return store().getInt("TutorialId-" + std::to_string(static_cast<int>(id)), 0) == 1; }
  // Frames until a hint shows (at most `seconds` of play); the one shown, or None.
  Id WaitForHint(double seconds = 20) {
    for (int f = 0; f < seconds * 60; ++f) {
      if (overlay().IsShown()) return tutorial().CurrentTutorial();
      stepFrames(1);
    }
    return overlay().IsShown() ? tutorial().CurrentTutorial() : Id::None;
  }
  engine::Vec2 Canvas(engine::Vec3 w) { return engine::Letterbox::screenToCanvas(Screen(w)); }
  bool InWindow(engine::Vec3 w) { return overlay().Window().contains(Canvas(w)); }
  bool InWindow(const std::string& name) {
    const engine::Vec3 c = Find(name)->transform().position();
    return overlay().Window().contains({c.x, c.y});
  }
  // A touch on the dimmed part of the screen: the top corner, far from every target.
  void TouchTheDim() {
    const engine::Vec2 at = engine::Letterbox::canvasToScreen({-330, 600});
    engine().subsystem<engine::TouchInput>().press(at);
    engine().subsystem<engine::TouchInput>().release(at);
    stepFrames(3);
  }
  int Items() {
    int n = 0;
    for (int x = 0; x < grid()._Column(); ++x)
      for (int y = 0; y < grid()._Row(); ++y) n += At(x, y) ? 1 : 0;
    return n;
  }
  // Ten turrets earn while the game is closed: the welcome-back dialog takes the screen first.
  void CloseTheWelcomeBack() {
    if (app()._IDialog) app()._IDialog->DisableHud();
    stepFrames(1);
  }
  void FillTheGrid() {
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 4; ++y) PlayerData::SaveItemStatic(1 + ((x + 5 * y) % 7) + 3 * (y % 2), x, y);
  }
};

struct HintCase {
  const char* name;
  Id id;
  int level;
  std::function<void()> setUp;     // before the scene starts
  std::function<void()> touch;     // the player's touch on the target (checks the window too)
  std::function<bool()> happened;  // what the touch did besides completing the hint
};

TEST_F(Hints, EachShowsOnItsTriggerIsCompletedByTouchingItsTargetAndNeverComesBack) {
  const std::vector<HintCase> cases = {
      {"touch box", Id::HowToTouchBox, 1, [] {},
       [this] {
         const auto box = BoxCell();
         ASSERT_TRUE(box);
         EXPECT_TRUE(InWindow(Finger(box->first, box->second)));
         Tap(Finger(box->first, box->second));
         Settle();
       },
       [this] { return !BoxCell() && Items() == 1; }},
      {"merge", Id::HowToMerge, 5, [this] { SaveCells({{0, 0, 3}, {2, 1, 3}}); },
       [this] {
         EXPECT_TRUE(InWindow(Finger(0, 0)) && InWindow(Finger(2, 1)));
         Drag(Finger(0, 0), Finger(2, 1));
         Settle();
       },
       [this] { return LevelAt(2, 1) == 4 && At(0, 0) == nullptr; }},
      {"item back", Id::HowToTouchItemBack, 5, [this] { FillTheGrid(); },
       [this] {
         // The lowest turret, dragged onto the bin.
         int sx = -1, sy = -1;
         for (int x = 0; x < 5; ++x)
           for (int y = 0; y < 4; ++y)
             if (LevelAt(x, y) > 0 && (sx < 0 || LevelAt(x, y) < LevelAt(sx, sy))) sx = x, sy = y;
         const engine::Vec3 bin = grid().transform_delete->position() + engine::Vec3{0, GameScene::kCellHeight * 0.5f, 0};
         EXPECT_TRUE(InWindow(Finger(sx, sy)));
         EXPECT_TRUE(InWindow(bin));
         Drag(Finger(sx, sy), bin);
         Settle();
       },
       [this] { return grid().IsFreeIndexGrid(); }},
      {"speed up", Id::HowToSpeedUp, 3, [] {},
       [this] {
         EXPECT_TRUE(InWindow("btnSpeedUp"));
         Touch("btnSpeedUp");
       },
       [this] { return app().IsDialogEnable; }},
      {"equipment", Id::HowToUpgradeEquipments, 2, [] {},
       [this] {
         EXPECT_TRUE(InWindow("btnEquipment"));
         Touch("btnEquipment");
       },
       [this] { return app().IsDialogEnable; }},
      {"item upgrade", Id::HowToUpgradeItems, 2, [] {},
       [this] {
         EXPECT_TRUE(InWindow("btnShop"));
         Touch("btnShop");
       },
       [this] { return app().IsDialogEnable; }},
      {"spin", Id::HowToSpin, 2, [] { PlayerData::_LastNumberTurnSpin = 2; },
       [this] {
         EXPECT_TRUE(InWindow("btnWheel"));
         Touch("btnWheel");
       },
       [this] { return app().IsDialogEnable; }},
  };
  for (const HintCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerData::ResetForTests();
    PlayerData::Load();
    CompleteTutorial();
    Pending({c.id});
    PlayerData::Level = c.level;
    c.setUp();
    StartScene();
    CloseTheWelcomeBack();
    ASSERT_EQ(WaitForHint(), c.id);
    EXPECT_EQ(overlay().HintKey(), TutorialManager::HintKey(c.id));
    EXPECT_FALSE(Saved(c.id));
    c.touch();
    EXPECT_TRUE(Saved(c.id));
    EXPECT_EQ(tutorial().CurrentTutorial(), Id::None);
    EXPECT_FALSE(overlay().IsShown());
    EXPECT_TRUE(c.happened()) << "the touch reached its target";

    // A new session with the trigger there again: no hint.
    PlayerData::ResetForTests();
    PlayerData::Load();
    PlayerData::Level = c.level;
    c.setUp();
    StartScene();
    CloseTheWelcomeBack();
    EXPECT_EQ(WaitForHint(), Id::None);
  }
}

TEST_F(Hints, ATouchOnTheDimmedScreenClosesTheHintForGoodAndReachesNothingElse) {
  Pending({Id::HowToUpgradeEquipments});
  PlayerData::Level = 2;
  SaveCells({{0, 0, 2}});
  StartRecorded();
  ASSERT_EQ(WaitForHint(), Id::HowToUpgradeEquipments);
  ASSERT_TRUE(overlay().IsDismissable());
  const double coins = PlayerData::Coins;
  // On the dim over a turret: the tap would pay coins if it got through.
  engine().subsystem<engine::TouchInput>().press(Screen(Finger(0, 0)));
  engine().subsystem<engine::TouchInput>().release(Screen(Finger(0, 0)));
  stepFrames(3);
  EXPECT_FALSE(overlay().IsShown());
  EXPECT_TRUE(Saved(Id::HowToUpgradeEquipments));
  EXPECT_FALSE(app().IsDialogEnable);
  EXPECT_EQ(PlayerData::Coins, coins);
  EXPECT_EQ(Posted(MissionEnums::MissionId::TapOnItem), 0);
}

TEST_F(Hints, OneAtATimeWithQuietBetweenAndNeverDuringTheLesson) {
  NewPlayer();
  Pending({});
  PlayerData::Level = 3;
  StartScene();
  // The lesson first: the later hints wait for it, however many apply.
  ASSERT_EQ(tutorial().CurrentTutorial(), Id::HowToPlayGame);
  PlayerData::SaveTutorial(Id::HowToPlayGame, true);
  stepFrames(1);

  std::vector<Id> shown;
  for (int round = 0; round < 10; ++round) {
    const Id id = WaitForHint(30);
    if (id == Id::None) break;
    shown.push_back(id);
    TouchTheDim();
    ASSERT_FALSE(overlay().IsShown());
    // The next one waits for its quiet seconds.
    stepFrames(static_cast<int>(TutorialManager::kHintGapSeconds * 60) - 10);
    EXPECT_FALSE(overlay().IsShown()) << "too soon after " << static_cast<int>(id);
  }
  const std::set<Id> distinct(shown.begin(), shown.end());
  EXPECT_EQ(distinct.size(), shown.size()) << "each hint once";
  for (Id id : {Id::HowToTouchBox, Id::HowToSpeedUp, Id::HowToUpgradeEquipments, Id::HowToUpgradeItems, Id::HowToSpin})
    EXPECT_TRUE(distinct.count(id)) << static_cast<int>(id);
  for (Id id : shown) EXPECT_TRUE(Saved(id));
  EXPECT_FALSE(Saved(Id::HowToTouchItemBack)) << "the grid never filled up";
}

TEST_F(Hints, AHintStepsAsideForADialogAndIsDroppedUnsavedWhenItsTargetGoes) {
  Pending({Id::HowToTouchBox});
  StartScene();
  ASSERT_EQ(WaitForHint(), Id::HowToTouchBox);
  UISettingsManager& settings = *UISettingsManager::InstanceIn(engine());
  settings.EnableHud();  // a dialog that opens by itself (a level-up, an offer)
  stepFrames(1);
  EXPECT_FALSE(overlay().IsShown()) << "a dialog has the screen";
  settings.DisableHud();
  stepFrames(1);
  EXPECT_TRUE(overlay().IsShown());
  grid().ForceUnlockAllBoxes();
  Settle();
  EXPECT_FALSE(overlay().IsShown());
  EXPECT_EQ(tutorial().CurrentTutorial(), Id::None);
  EXPECT_FALSE(Saved(Id::HowToTouchBox)) << "it comes back with the next box";
  EXPECT_EQ(WaitForHint(), Id::HowToTouchBox);
}

}  // namespace
