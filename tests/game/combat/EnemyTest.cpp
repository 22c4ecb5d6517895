/*
 * Follows enemies from spawn to removal on the real combat scene. Tests either place an enemy by
 * hand while the manager's own spawning is held off, or let the manager spawn on its timer. They
 * then step frames and check hit points, coins, sounds and the wave counters. Those counters
 * decide when a round ends, so an enemy that is shot, one that leaves the screen and one that
 * could not be created must each be booked correctly.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/pool/PoolManager.h"
#include "data/save/Contains.h"
#include "game/enemy/VirusEnemy.h"
#include "tests/game/combat/CombatFixture.h"

// Compares the whole set of drawn values, so both a value outside the range and one that is never
// drawn fail. For example, a virus at round 5 must give 2, 3 and 4 but never 5, while a boss at
// round 5 gives only 5.
TEST(EnemyStrength, FollowsTheLevelRoundByKind) {
  using EnemyId = EnemyEnums::EnemyId;
  struct Case {
    EnemyId kind;
    int round;
    std::set<int> values;
  } cases[] = {
      {EnemyId::Virus, 1, {0}},       {EnemyId::Rock, 1, {0}},         {EnemyId::Virus, 5, {2, 3, 4}},
      {EnemyId::Rock, 4, {2, 3}},     {EnemyId::Trap, 1, {1}},         {EnemyId::Boss, 5, {5}},
      {EnemyId::Trap, 5, {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " at round " << c.round);
    engine::Random random(3);
    std::set<int> seen;
    // With at most three possible values, 300 draws make it practically impossible to miss one by
    // chance.
    for (int i = 0; i < 300; ++i) seen.insert(EnemyBehaviour::DrawStrength(c.kind, c.round, random));
    EXPECT_EQ(seen, c.values);
  }
}

class EnemyTest : public CombatTest {
 protected:
  // Takes one enemy of a sub-kind from the pool and starts it at a position, as a spawn does.
  template <class Kind>
  Kind& Spawn(PoolEnums::PoolId id, engine::Vec3 at) {
    // The enemy is initialised and registered before it is activated, so its first frame already
    // sees its position and its place in the manager's list. Init also reads the current round, so
    // a test that needs another round sets it before calling Spawn.
    engine::GameObject* go = parts.pools->GetPools(id, false);
    Kind* enemy = go->getComponent<Kind>();
    enemy->pool_id = id;
    enemy->Init(at);
    parts.enemies->Register(enemy);
    go->setActive(true);
    return *enemy;
  }
  // Enemies move, but the manager spawns none of its own.
  void MoveOnly() {
    parts.enemies->RefreshSateGame(true);
    // A spawn interval of a billion seconds never runs out within a test.
    parts.enemies->time_instance_enemy = 1e9f;
  }
};

TEST_F(EnemyTest, RoundOneVirusesHaveNoHitPointsAndDropNothing) {
  Build();
  MoveOnly();
  PlayerData::Coins = 10;
  VirusEnemy& virus = Spawn<VirusEnemy>(PoolEnums::PoolId::Enemy_3, {0, 2, 0});
  EXPECT_EQ(virus.hp, 0);
  EXPECT_EQ(virus.EnemyValue->text, "0");
  virus.OnHit(1, 0);
  EXPECT_EQ(virus.hp, 0) << "not on screen yet: hits do not count";
  Frames(1);  // its first move sets it hittable
  virus.OnHit(1, 0);
  EXPECT_FALSE(virus.gameObject().activeSelf()) << "the first hit destroys it";
  EXPECT_EQ(PlayerData::Coins, 10);
  EXPECT_EQ(Count(AudioEnums::SoundId::FxVirusEnemyExplode), 1);
  EXPECT_EQ(parts.enemies->size, 0);
}

TEST_F(EnemyTest, BulletsFromTheFiringRowDestroyATrapAndItsCoinsAreCredited) {
  Build();
  MoveOnly();
  PlayerData::LevelRound = 3;
  auto& trap = Spawn<EnemyBehaviour>(PoolEnums::PoolId::TrapEnemy_2, {0, 2, 0});
  // Standing still at x = 0, the trap stays straight above the turret, so the bullets meet it and
  // it cannot reach the line first.
  trap.target_speed_moving = 0;
  EXPECT_EQ(trap.level_round_enemy, 3);
  EXPECT_EQ(trap.EnemyValue->text, "450");  // 150 hit points per unit of strength
  WeaponBehaviour& weapon = Turret(10);
  weapon.Active();
  Seconds(5);
  EXPECT_FALSE(trap.gameObject().activeSelf());
  // The trap was made at round 3 and has strength 3, which gives 3 x 150 = 450 hit points and 3 x
  // 2 = 6 coins.
  EXPECT_DOUBLE_EQ(PlayerData::Coins, 6);  // 2 coins per unit of strength
  EXPECT_GE(Count(AudioEnums::SoundId::FxHitEnemy), 1);
  EXPECT_GE(Count(AudioEnums::SoundId::FxTrapEnemyExplode), 1);
}

TEST_F(EnemyTest, SpawningKeepsToTheOnScreenLimitEveryHalfSecond) {
  Build();
  PlayerData::SaveTutorial(TutorialEnums::TutorialId::HowToPlayGame, true);
  PlayerData::LevelRound = 2;  // the first wave level allows 3 x 2 = 6 at once
  parts.enemies->ReloadLevel(2);
  parts.enemies->RefreshSateGame(true);
  ASSERT_EQ(parts.enemies->counters.MaxEnemyOnScreen, 6);
  // Half a second is exactly 32 frames of 1/64 s, so the timer stands at 0.5 without having passed
  // it; the 33rd frame spawns.
  Seconds(0.5);
  EXPECT_EQ(parts.enemies->size, 0) << "the timer must pass 0.5 s";
  Frames(1);
  EXPECT_EQ(parts.enemies->size, 1);
  // Six spawns take a little over 3 s, so the rest of the 10 s would reveal a seventh.
  Seconds(10);
  EXPECT_EQ(parts.enemies->size, 6);
  EXPECT_EQ(parts.enemies->counters.current_size_enemy_instanced_during_waves, 6);
}

TEST_F(EnemyTest, SpawnsThePoolCannotSupplyCountAsDestroyedSoTheRoundStillEnds) {
  CombatLayout layout;
  // Nothing is warmed and the pool may not grow, so every request for an enemy comes back without
  // one.
  layout.warm_enemies = 0;
  layout.enemies_expand = false;
  Build(layout);
  PlayerData::SaveTutorial(TutorialEnums::TutorialId::HowToPlayGame, true);
  parts.enemies->RefreshSateGame(true);
  std::vector<std::string> banners;
  parts.flow->show_new_wave = [&](std::string text) -> engine::Routine {
    banners.push_back(text);
    co_return;
  };
  // 24 spawns at half a second take about 12 s, which leaves time for the round change.
  Seconds(14);  // 24 spawns of round 1, one each 0.5 s
  EXPECT_EQ(parts.enemies->size, 0);
  EXPECT_EQ(PlayerData::LevelRound, 2) << "five wave levels of failed spawns clear the round";
  EXPECT_EQ(banners, std::vector<std::string>{"Text_description_new_wave"});
}

TEST_F(EnemyTest, AVirusThatSlipsOffTheBottomIsSpawnedAgain) {
  Build();
  MoveOnly();
  VirusEnemy& virus = Spawn<VirusEnemy>(PoolEnums::PoolId::Enemy_1, {0, -6.3f, 0});
  virus.direction_left_right = DirectionEnums::DirectionId::None;
  auto& c = parts.enemies->counters;
  // The virus did not come from the manager's timer, so the counters are set by hand as if it had.
  // Leaving the screen must take both back to 0, which frees its place for a new spawn, and must
  // not count as destroyed.
  c.current_size_enemy_instanced_during_waves = 1;
  c.current_number_enemy_instance_in_a_wave = 1;
  virus.target_speed_moving = 10;
  Frames(2);
  EXPECT_FALSE(virus.gameObject().activeSelf());
  EXPECT_EQ(parts.enemies->size, 0);
  EXPECT_EQ(c.current_size_enemy_instanced_during_waves, 0);
  EXPECT_EQ(c.current_number_enemy_instance_in_a_wave, 0);
  EXPECT_EQ(c.current_number_enemy_destroyed, 0);
}
