/*
 * Covers how a round ends, by loss or by clearing it. The arithmetic of a loss is checked on its
 * own first. The scene tests then replace the panel, banner and shooter callbacks with recorders
 * and step real frames. In a loss an enemy reaches the line, the field is cleared, the panel and
 * then the banner run, coins and round are lowered and saved, and spawning starts again.
 */
#include <gtest/gtest.h>

#include "data/language/ApplicationLanguage.h"
#include "data/pool/PoolManager.h"
#include "engine/routine/RoutineWait.h"
#include "game/combat/CameraManager.h"
#include "game/enemy/DeathLine.h"
#include "game/enemy/TrapEnemy.h"
#include "game/level/LevelPlayerManager.h"
#include "tests/game/combat/CombatFixture.h"

TEST(RoundFlow, LossAndFallback) {
  double loss = 0;
  int unit = 0;
  // The loss is 2% of the coins: 1000 x 0.02 = 20.
  RoundFlow::GameOverLoss(1000, 0, loss, unit);
  EXPECT_DOUBLE_EQ(loss, 20);
  EXPECT_EQ(unit, 0);
  RoundFlow::GameOverLoss(5, 3, loss, unit);  // normalised first: 5,000,000 at unit 1
  EXPECT_DOUBLE_EQ(loss, 100000);
  EXPECT_EQ(unit, 1);
  struct Case {
    int high, round;
  } cases[] = {{7, 6}, {1, 1}, {2, 1}, {0, 1}};
  // A loss goes back one round from the highest reached, but never below round 1: 7 gives 6, while
  // 2, 1 and 0 all give 1.
  for (const Case& c : cases) EXPECT_EQ(RoundFlow::RoundAfterLoss(c.high), c.round) << c.high;
}

class RoundTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    PlayerData::SaveTutorial(TutorialEnums::TutorialId::HowToPlayGame, true);
  }
  // The recorders wait a second each, as a real panel would, so the flow has to wait for them
  // before it goes on.
  void Record() {
    parts.flow->show_game_over = [this](std::string title, std::string description) -> engine::Routine {
      panels.push_back(title + " | " + description);
      co_await engine::waitForSeconds(1);
    };
    parts.flow->show_new_wave = [this](std::string text) -> engine::Routine {
      banners.push_back(text);
      co_await engine::waitForSeconds(1);
    };
    parts.flow->refresh_state_shooter = [this](bool on) { shooters.push_back(on); };
  }
  // An enemy placed just above the death line, falling fast.
  EnemyBehaviour& Faller(PoolEnums::PoolId id, float x) {
    engine::GameObject* go = parts.pools->GetPools(id, false);
    auto* enemy = go->getComponent<EnemyBehaviour>();
    enemy->pool_id = id;
    enemy->Init({x, -0.7f, 0});
    enemy->target_speed_moving = 20;
    parts.enemies->Register(enemy);
    go->setActive(true);
    return *enemy;
  }
  std::vector<std::string> panels, banners;
  std::vector<bool> shooters;
};

TEST_F(RoundTest, AnEnemyAtTheLineLosesTheRoundOnceEvenWhenASecondFollows) {
  // Short texts with the same placeholders make the filled-in round, percentage and amount
  // readable in the expected strings.
  ApplicationLanguage::Text_description_wave_failed = "Round {0} failed";
  ApplicationLanguage::Text_description_wave_lost = "You lost {0}% of your cash: {1}";
  ApplicationLanguage::Text_description_new_wave = "Round {0}";
  Build();
  Record();
  parts.enemies->RefreshSateGame(true);
  parts.enemies->time_instance_enemy = 1e9f;
  PlayerData::Coins = 1000;
  PlayerData::LevelRound = 7;
  PlayerData::HighLevelRound = 7;
  Faller(PoolEnums::PoolId::TrapEnemy_1, -1);
  // The second enemy reaches the line while the first loss is being handled, and must not start
  // another one.
  Faller(PoolEnums::PoolId::TrapEnemy_2, 1);
  Frames(4);
  EXPECT_TRUE(parts.flow->Is_game_over_loading);
  EXPECT_TRUE(parts.camera->IsShaking());
  EXPECT_EQ(parts.enemies->size, 0);
  Seconds(4);
  // A single entry shows that the loss ran once; a second run would also take coins again and
  // leave less than 980.
  EXPECT_EQ(panels, std::vector<std::string>{"Round 7 failed | You lost 2% of your cash: $20"});
  EXPECT_EQ(banners, std::vector<std::string>{"Round 6"});
  EXPECT_DOUBLE_EQ(PlayerData::Coins, 980);
  EXPECT_EQ(store->getString("PlayerCoins"), "980");
  EXPECT_EQ(PlayerData::LevelRound, 6);
  EXPECT_EQ(store->getInt("PlayerLevelRound"), 6);
  // The shooters are switched off twice on the way into the loss and on once at the end, so
  // switching off must bear repeating.
  EXPECT_EQ(shooters, (std::vector<bool>{false, false, true}));
  EXPECT_FALSE(parts.flow->Is_game_over_loading);
  EXPECT_TRUE(parts.enemies->IsReady);
  // The lower round starts again from its first wave level.
  EXPECT_EQ(parts.enemies->counters.current_wave_level, 1);
}

TEST_F(RoundTest, ARoundPlaysThroughTheRealFrameStep) {
  // Four level-12 turrets in the firing row against round 1, wave level after wave level.
  Build();
  Record();
  parts.enemies->RefreshSateGame(true);
  for (float x : {-2.4f, -0.8f, 0.8f, 2.4f}) {
    WeaponBehaviour& w = Turret(12, {x, -2.5f, 0});
    w.Active();
  }
  int frames = 0;
  // The limit of 38,400 frames is ten minutes of game time, so a round that never clears fails the
  // test instead of hanging it.
  while (PlayerData::LevelRound == 1 && frames < 64 * 600) {
    world->step(kFrame);
    ++frames;
  }
  EXPECT_EQ(PlayerData::LevelRound, 2) << "round 1 cleared";
  EXPECT_EQ(PlayerData::HighLevelRound, 2);
  // A loss at round 1 leads back to round 1, so the loop could still reach round 2 after one. Only
  // the empty panel list rules that out.
  EXPECT_TRUE(panels.empty()) << "no enemy reached the line";
  EXPECT_GT(PlayerData::Coins, 0) << "kills dropped coins";
  Seconds(2);
  EXPECT_EQ(banners, std::vector<std::string>{RoundFlow::NewWaveText(2)});
  EXPECT_TRUE(parts.enemies->IsReady);
}
