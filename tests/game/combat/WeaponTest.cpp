/*
 * Tests turrets and their bullets from the volley timer to the flight. The fan angles are checked
 * as plain arithmetic, then turrets in the scene fire directly or on their timer. Volleys are
 * counted through the recoil callback and bullets are read from the bullets manager, which moves
 * them in fixed time steps. Timings are given in frames of 1/64 s, so an interval ends exactly on
 * a frame.
 */
#include <gtest/gtest.h>

#include "data/pool/PoolManager.h"
#include "data/save/Contains.h"
#include "game/combat/BulletsBehaviour.h"
#include "game/combat/RockBullet.h"
#include "tests/game/combat/CombatFixture.h"

// Bullet i of n flies at muzzle + (i - (n - 1) / 2) x step. With an even count none flies along
// the muzzle itself: muzzle 5, step 10 and two bullets give 0 and 10.
TEST(Fan, BulletsSpreadEvenlyAroundTheMuzzle) {
  struct Case {
    float muzzle, step;
    int n;
    std::vector<float> angles;
  } cases[] = {
      {0, 10, 3, {-10, 0, 10}},
      {0, 10, 1, {0}},
      {15, 10, 1, {15}},
      {5, 10, 2, {0, 10}},
      {-30, 4, 4, {-36, -32, -28, -24}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " bullets, step " << c.step << ", muzzle " << c.muzzle);
    for (int i = 0; i < c.n; ++i) EXPECT_FLOAT_EQ(WeaponBehaviour::FanAngle(c.muzzle, c.step, i, c.n), c.angles[i]);
  }
}

TEST_F(CombatTest, AVolleyFiresOneFanPerMuzzleAndFliesAlongIt) {
  Build();
  WeaponBehaviour& weapon = Turret(20);  // three bullets per volley
  // Equal limits leave no room for a random step, so the angles are known.
  weapon.min_angle_each_bullet = weapon.max_angle_each_bullet = 10;
  int recoils = 0;
  weapon.OnShooter = [&] { ++recoils; };
  weapon.Fire();
  ASSERT_EQ(parts.bullets->size_bullets, 3);
  const float expected[] = {-10, 0, 10};
  for (int i = 0; i < 3; ++i) {
    auto* bullet = dynamic_cast<BulletsBehaviour*>(parts.bullets->iBullets[static_cast<size_t>(i)]);
    ASSERT_NE(bullet, nullptr);
    EXPECT_FLOAT_EQ(bullet->rotation, expected[i]);
    // The turret stands at y = -3 and its muzzle 0.4 above it.
    EXPECT_NEAR(bullet->position.y, -2.6f, 1e-5);
    // Turned left of straight up for a positive angle.
    EXPECT_NEAR(bullet->vector_forward.x, -std::sin(expected[i] * BulletsBehaviour::kRadiansPerDegree), 1e-6);
  }
  EXPECT_EQ(recoils, 1);
  // Recoil and sound belong to the volley, not to each of its three bullets.
  EXPECT_EQ(Count(AudioEnums::SoundId::Shoot), 1);
}

TEST_F(CombatTest, VolleysComeEveryIntervalAndAQuarterSoonerDuringASpeedUp) {
  Build();
  struct Case {
    float speed_up;
    int frames_per_volley;  // at 1/64 s per frame
  } cases[] = {{0.0f, 64}, {0.25f, 48}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed_up);
    // A speed-up of 0.25 shortens the 1 s interval to 0.75 s, which is 48 frames.
    Contains::SpeedUpTimes = c.speed_up;
    WeaponBehaviour& weapon = Turret(1);
    weapon.WeaponProperty.FireRate = 1.0f;
    int volleys = 0;
    weapon.OnShooter = [&] { ++volleys; };
    weapon.Active();
    // One frame short of the interval, to pin the volley to its exact frame.
    Frames(c.frames_per_volley - 1);
    EXPECT_EQ(volleys, 0) << "the first volley comes one full interval after activation";
    Frames(1);
    EXPECT_EQ(volleys, 1);
    Frames(2 * c.frames_per_volley);
    EXPECT_EQ(volleys, 3);
    // The turret stays in the world after this pass while its callback refers to this pass's
    // counter, so it must stop firing before the pass ends.
    weapon.DeActive();
    Frames(2 * c.frames_per_volley);
    EXPECT_EQ(volleys, 3);
  }
}

TEST_F(CombatTest, APausedWeaponSkipsItsVolleysAndFiresAgainOnceResumed) {
  Build();
  WeaponBehaviour& weapon = Turret(1);
  weapon.WeaponProperty.FireRate = 1.0f;
  int volleys = 0;
  weapon.OnShooter = [&] { ++volleys; };
  weapon.Active();
  Frames(64);
  ASSERT_EQ(volleys, 1);
  weapon.Pause();  // moved off the firing row
  // Three intervals go by without a volley, and they are not made up for after the resume: the
  // next 64 frames bring just one.
  Frames(3 * 64);
  EXPECT_EQ(volleys, 1);
  weapon.Resume();  // held by the player: fires whatever its row
  Frames(64);
  EXPECT_EQ(volleys, 2);
}

TEST_F(CombatTest, ARocketExplodesWithNobodyInRange) {
  Build();
  engine::GameObject& go = world->createObject("Rocket");
  RockBullet& rocket = go.addComponent<RockBullet>();
  // The rocket is built by hand instead of being fired, so it needs its bullet data before it can
  // explode.
  rocket.BulletsProperty = GameTables::Get().BulletsData.GetBullets(30);
  rocket.OnHit({0, 2, 0});
  EXPECT_EQ(Count(AudioEnums::SoundId::FxRocketExplode), 1);
  EXPECT_EQ(parts.pools->IdleCount(PoolEnums::PoolId::FxExplodeRocketBullet), 7u) << "one explosion taken out";
  EXPECT_EQ(parts.pools->IdleCount(PoolEnums::PoolId::FxTextDamage), 16u) << "no damage text without a target";
}

TEST_F(CombatTest, BulletsStepEvery0167SecondsOfGameTime) {
  Build();
  Turret(1).Fire();
  auto* bullet = dynamic_cast<BulletsBehaviour*>(parts.bullets->iBullets[0]);
  ASSERT_NE(bullet, nullptr);
  const float start = bullet->position.y;
  const float step = bullet->speed_moving;
  // The distance per step is reckoned for 0.02 s although steps come every 0.0167 s, so a bullet
  // covers about 1.2 times its table speed in a second.
  EXPECT_FLOAT_EQ(step, GameTables::Get().BulletsData.GetBullets(1).SpeedMoving * 0.02f);
  // A frame of 0.0333 s falls just short of two steps, 0.0334 s. The first frame therefore makes
  // one step, and the time left over lets each of the other nine make two: 1 + 9 x 2 = 19.
  Frames(10, 1.0 / 30);  // two steps per frame at 30 frames per second
  EXPECT_NEAR(bullet->position.y - start, 19 * step, 1e-4) << "0.333 s hold 19 steps of 0.0167 s";
  world->clock().setPaused(true);
  Frames(10, 1.0 / 30);
  EXPECT_NEAR(bullet->position.y - start, 19 * step, 1e-4) << "no steps while paused";
}
