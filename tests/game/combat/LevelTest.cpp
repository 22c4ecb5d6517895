/*
 * Covers experience gain and the level-up panel. The first test sets level, experience and the
 * amount needed directly, then adds experience through the action manager and checks both memory
 * and the save store. The second drives the panel through its callbacks, which stand in for the
 * other dialogs, the grid, the diamond effect and the video.
 */
#include <gtest/gtest.h>

#include "data/save/Contains.h"
#include "game/level/LevelPlayerManager.h"
#include "tests/game/combat/CombatFixture.h"

TEST_F(CombatTest, ExperienceRaisesOneLevelAndKeepsTheSurplus) {
  Build();
  struct Case {
    int level, exp, need, gain;
    int levelAfter, expAfter;
  } cases[] = {
      {1, 90, 100, 30, 2, 20},
      {1, 10, 100, 30, 1, 40},
      {1, 0, 100, 250, 2, 150},  // one level per call
  };
  // These values are static and carry over from one case to the next, so each case sets all of
  // them. In the first, 90 + 30 = 120 passes 100, giving level 2 with 20 left over.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.exp << " + " << c.gain << " of " << c.need);
    PlayerData::Level = c.level;
    PlayerData::Exp = c.exp;
    Contains::ExpNeedReach = c.need;
    parts.level_panel->is_animation_level = true;  // no panel here
    parts.actions->SetExp(c.gain);
    EXPECT_EQ(PlayerData::Level, c.levelAfter);
    EXPECT_EQ(PlayerData::Exp, c.expAfter);
    EXPECT_EQ(store->getInt("PlayerExp"), c.expAfter);
  }
  PlayerData::Level = GameConfig::_MaxLevel;
  PlayerData::Exp = 5;
  parts.actions->SetExp(1000);
  EXPECT_EQ(PlayerData::Exp, 5) << "nothing grows at the maximum level";
  EXPECT_EQ(PlayerData::Level, GameConfig::_MaxLevel);
}

TEST_F(CombatTest, TheLevelUpPanelWaitsForAnotherDialogAndPaysOnceOrTwice) {
  Build();
  LevelPlayerManager& panel = *parts.level_panel;
  engine::GameObject& hub = world->createObject("Hub");
  hub.setActive(false);
  panel.transform_hub = &hub.transform();
  bool other_dialog = true;
  int diamonds = 0;
  std::vector<bool> touch;
  panel.is_dialog_enable = [&] { return other_dialog; };
  panel.set_grid_touch = [&](bool on) { touch.push_back(on); };
  panel.fly_diamonds = [&](int d) { diamonds += d; };
  panel.is_video_available = [] { return true; };
  // The video reports its end at once, so the doubled reward is paid inside the button call.
  panel.play_video = [](std::function<void()> done) { done(); };

  panel.Init(3);
  Seconds(2);
  EXPECT_FALSE(panel.IsShown()) << "waits while another dialog is open";
  other_dialog = false;
  Frames(1);
  EXPECT_TRUE(panel.IsShown());
  // Grid touch goes off once when the panel opens and comes back on once when it closes.
  EXPECT_EQ(touch, std::vector<bool>{false});
  panel.InteractClose();
  EXPECT_TRUE(panel.IsShown()) << "closing waits for the badge animation";
  Seconds(2);
  // The end of the badge animation clears this flag, and only then do the buttons close the panel.
  EXPECT_FALSE(panel.is_animation_level);
  const int reward = panel.RewardLevelUpProperty.diamond_reward;
  panel.InteractDoubleReward();
  EXPECT_FALSE(panel.IsShown());
  EXPECT_EQ(diamonds, 2 * reward);
  EXPECT_EQ(touch, (std::vector<bool>{false, true}));
}
