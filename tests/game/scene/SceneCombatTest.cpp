// Rounds in the real game scene, through the frame step and the touch input.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/enums/TutorialEnums.h"
#include "data/save/Contains.h"
#include "data/save/PlayerData.h"
#include "engine/locale/JsonLocale.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/combat/BulletsManager.h"
#include "game/combat/WeaponBehaviour.h"
#include "game/enemy/EnemyManager.h"
#include "game/enemy/RoundFlow.h"
#include "game/grid/BasePlaneComponent.h"
#include "tests/game/grid/GridFixture.h"

// Binds the English texts for the whole test. ApplicationLanguage is static, so the destructor
// resets it for the next test; its body runs before the locale member is released.
class SceneCombatTest : public GridFixture {
 protected:
  SceneCombatTest() {
    locale = engine::JsonLocale::loadOrEmpty(engine::JsonLocale::defaultDir(), "en");
    ApplicationLanguage::Bind(*locale);
  }
  ~SceneCombatTest() override { ApplicationLanguage::ResetForTests(); }
  EnemyManager& enemies() { return *EnemyManager::InstanceIn(engine()); }
  RoundFlow& flow() { return *RoundFlow::InstanceIn(engine()); }
  // The cast is unchecked: the cell must hold a BasePlaneComponent with a weapon, so ask only for
  // cells the test has filled.
  WeaponBehaviour& WeaponAt(int x, int y) { return *static_cast<BasePlaneComponent*>(At(x, y))->weapon_behaviour; }
  // Steps frames until `done` holds or the limit passes; returns whether it held.
  template <class F>
  bool StepUntil(F done, int limit) {
    // The condition is tested before each step and once more after the last, so a limit of 60
    // allows 60 frames and a limit of 0 still tests once.
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      stepFrames(1);
    }
    return done();
  }

  std::shared_ptr<engine::JsonLocale> locale;
};

TEST_F(SceneCombatTest, TopRowTurretsShootEnemiesDownAndTheirCoinsAreCredited) {
  PlayerData::Level = 5;
  PlayerData::LevelRound = 3;  // round 1 enemies are worth nothing
  PlayerData::HighLevelRound = 3;
  CompleteTutorial();
  // Five turrets stand in row 0 at x 0 to 4; the sixth stands in row 1 and must stay paused.
  SaveCells({{0, 0, 12}, {1, 0, 12}, {2, 0, 12}, {3, 0, 12}, {4, 0, 12}, {0, 1, 12}});
  StartScene();
  ASSERT_TRUE(enemies().IsReady);
  EXPECT_FALSE(WeaponAt(0, 0).IsPauseShooter);
  EXPECT_TRUE(WeaponAt(0, 1).IsPauseShooter) << "only the top row fires";
  const double coins = PlayerData::Coins;

  bool fired = false;
  const bool killed = StepUntil(
      [&] {
        // Remembers that a bullet was seen in some frame, since none need be in flight when the
        // loop ends.
        fired = fired || BulletsManager::InstanceIn(engine())->size_bullets > 0;
        return enemies().counters.current_number_enemy_destroyed > 0 || enemies().counters.current_wave_level > 1;
      },
      60 * 30);
  EXPECT_TRUE(fired);
  EXPECT_TRUE(killed) << "an enemy was shot down";
  EXPECT_FALSE(flow().Is_game_over_loading) << "nobody reached the line";
  EXPECT_GT(PlayerData::Coins, coins) << "the kill dropped coins";
}

TEST_F(SceneCombatTest, AHeldTurretFiresOutsideTheTopRowUntilReleased) {
  PlayerData::Level = 5;
  CompleteTutorial();
  SaveCells({{2, 1, 6}});
  StartScene();
  WeaponBehaviour& weapon = WeaponAt(2, 1);
  // Active and paused are separate flags: in row 1 the turret is active yet does not fire, and
  // holding it lifts the pause.
  EXPECT_TRUE(weapon.IsActiveShooter);
  Press(Finger(2, 1));
  EXPECT_FALSE(weapon.IsPauseShooter) << "held: forced to fire";
  Release(Finger(2, 1));
  EXPECT_TRUE(weapon.IsPauseShooter) << "released in row 1: paused again";
}

TEST_F(SceneCombatTest, AnEnemyAtTheLineShowsTheGameOverPanelAndTheRoundFallsBack) {
  PlayerData::Level = 5;
  PlayerData::LevelRound = 7;
  PlayerData::HighLevelRound = 7;
  PlayerData::Coins = 1000;
  PlayerData::CoinUnit = 0;
  CompleteTutorial();
  StartScene();  // no turret: nothing fires and nothing earns

  // Waits up to 60 seconds of frames for an enemy to reach the line; the panel's description may
  // show later than the flag is raised, hence the second wait.
  ASSERT_TRUE(StepUntil([&] { return flow().Is_game_over_loading; }, 60 * 60)) << "an enemy reached the line";
  UIGameManager& ui = screen();
  ASSERT_TRUE(StepUntil([&] { return ui.text_game_over_description->gameObject().activeInHierarchy(); }, 60 * 3));
  EXPECT_TRUE(ui.group_game_over->activeSelf());
  EXPECT_EQ(ui.text_game_over_title->text, RoundFlow::FailedTitle(7));
  // 20 of the 1000 coins are lost, which leaves 980; with no turret nothing earns in between, so
  // the balance is exact.
  EXPECT_EQ(ui.text_game_over_description->text, RoundFlow::LostDescription(20, 0));
  EXPECT_NE(ui.text_game_over_description->text.find("$20"), std::string::npos) << ui.text_game_over_description->text;
  EXPECT_FALSE(ui.text_game_over_tip->text.empty());
  EXPECT_DOUBLE_EQ(PlayerData::Coins, 980);
  EXPECT_EQ(enemies().size, 0) << "the round's enemies are removed";

  EXPECT_TRUE(grid().Is_game_over_loading) << "grid presses wait for the sequence";

  ASSERT_TRUE(StepUntil([&] { return ui.group_new_wave->activeSelf(); }, 60 * 5));
  EXPECT_FALSE(ui.group_game_over->activeSelf());
  EXPECT_EQ(ui.text_new_wave->text, RoundFlow::NewWaveText(6));
  // The flag is held while the game-over and new-wave panels show and clears at the end, when the
  // round has gone from 7 to 6 and the enemies are ready again.
  ASSERT_TRUE(StepUntil([&] { return !flow().Is_game_over_loading; }, 60 * 5));
  EXPECT_FALSE(ui.group_new_wave->activeSelf());
  EXPECT_EQ(PlayerData::LevelRound, 6);
  EXPECT_TRUE(enemies().IsReady);
  EXPECT_FALSE(grid().Is_game_over_loading) << "the grid takes presses again";
}

TEST_F(SceneCombatTest, ANewPlayersRoundStartsWhenTheTutorialEnds) {
  NewPlayer();
  StartScene();
  EXPECT_FALSE(enemies().IsReady);
  // Runs the full 120 frames, as success here means the condition was not met in any of them.
  EXPECT_FALSE(StepUntil([&] { return enemies().size > 0; }, 60 * 2)) << "no enemies during the tutorial";
  CompleteTutorial();  // the tutorial notices the saved flag on its next frame
  EXPECT_TRUE(StepUntil([&] { return enemies().size > 0; }, 60 * 2)) << "enemies come";
}

