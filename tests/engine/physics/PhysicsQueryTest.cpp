/*
 * Checks shape casts and overlap queries of Physics2D against colliders placed by hand, so each
 * expected value follows from box edges and radii. The World fixture supplies an engine and
 * helpers that return the new collider, and tests compare that address with what a query reports.
 * Box casts against one thin wall run from a table of cases, while filters, triggers, disabled
 * colliders and overlaps have tests of their own.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"

using namespace engine;

namespace {

struct World : ::testing::Test {
  Engine e;
  // Declared after the engine because members initialise in declaration order and this one is
  // taken from it.
  Physics2D& physics = e.subsystem<Physics2D>();

  BoxCollider2D& box(const std::string& name, Vec2 at, Vec2 size, float angle = 0, bool trigger = false) {
    auto& go = e.createObject(name);
    go.transform().setPosition(at);
    go.transform().setRotationZ(angle);
    auto& c = go.addComponent<BoxCollider2D>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
  }
  CircleCollider2D& circle(const std::string& name, Vec2 at, float radius) {
    auto& go = e.createObject(name);
    go.transform().setPosition(at);
    auto& c = go.addComponent<CircleCollider2D>();
    c.radius = radius;
    return c;
  }
};

struct CastCase {
  const char* name;
  Vec2 origin, size;
  float angle;
  Vec2 direction;
  float distance;
  bool hits;
  float expectedDistance;
};

void PrintTo(const CastCase& c, std::ostream* os) { *os << c.name; }

class BoxCastThinWall : public World, public ::testing::WithParamInterface<CastCase> {};

// A wall 0.01 thick at x = 50 and a small box cast far past it in one go.
TEST_P(BoxCastThinWall, FindsTheWallOrNothing) {
  const CastCase& c = GetParam();
  // The wall's near face is at 50 - 0.005 = 49.995. The moving box stops when its own half width
  // of 0.1 touches it, at 49.895; turned by 45 degrees it reaches 0.1414 ahead and stops at
  // 49.8536.
  auto& wall = box("wall", {50, 0}, {0.01f, 4});
  const RaycastHit2D hit = physics.boxCast(c.origin, c.size, c.angle, c.direction, c.distance);
  ASSERT_EQ(static_cast<bool>(hit), c.hits);
  if (!c.hits) return;
  EXPECT_EQ(hit.collider, &wall);
  EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-3f);
  // The fraction is measured against the distance argument, not the length of the direction: the
  // {25, 0} case still expects 49.895 / 1000.
  EXPECT_NEAR(hit.fraction, c.expectedDistance / c.distance, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoxCastThinWall,
    ::testing::Values(
        CastCase{"LongStepStopsAtTheWall", {0, 0}, {0.2f, 0.2f}, 0, {1, 0}, 1000, true, 49.895f},
        CastCase{"DirectionNeedNotBeUnit", {0, 0}, {0.2f, 0.2f}, 0, {25, 0}, 1000, true, 49.895f},
        CastCase{"TurnedBoxReachesFurther", {0, 0}, {0.2f, 0.2f}, 45, {1, 0}, 1000, true, 49.8536f},
        CastCase{"FromTheOtherSide", {100, 0}, {0.2f, 0.2f}, 0, {-1, 0}, 1000, true, 49.895f},
        CastCase{"GrazingTheEnd", {0, 2.09f}, {0.2f, 0.2f}, 0, {1, 0}, 1000, true, 49.895f},
        CastCase{"PassingAbove", {0, 2.2f}, {0.2f, 0.2f}, 0, {1, 0}, 1000, false, 0},
        CastCase{"TooShort", {0, 0}, {0.2f, 0.2f}, 0, {1, 0}, 49.8f, false, 0},
        CastCase{"AwayFromIt", {0, 0}, {0.2f, 0.2f}, 0, {-1, 0}, 1000, false, 0},
        CastCase{"StartingInside", {50, 0}, {0.2f, 0.2f}, 0, {1, 0}, 10, true, 0},
        CastCase{"ZeroDirection", {0, 0}, {0.2f, 0.2f}, 0, {0, 0}, 1000, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(World, BoxCastTakesTheNearestAndHonoursFiltersAndTriggers) {
  // The farther box is created first, so returning the first collider created would fail the test.
  auto& far = box("far", {10, 0}, {1, 1});
  auto& near = box("near", {5, 0}, {1, 1});
  auto& zone = box("zone", {2, 0}, {1, 1}, 0, true);
  near.gameObject().setTag("Enemy");
  RaycastHit2D hit = physics.boxCast({0, 0}, {0.5f, 0.5f}, 0, {1, 0}, 100);
  EXPECT_EQ(hit.collider, &zone);
  physics.queriesHitTriggers = false;
  hit = physics.boxCast({0, 0}, {0.5f, 0.5f}, 0, {1, 0}, 100);
  EXPECT_EQ(hit.collider, &near);
  EXPECT_NEAR(hit.normal.x, -1, 1e-5f);
  // The contact point lies on the struck face, 5 - 0.5 = 4.5, not at the cast box's centre.
  EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
  hit = physics.boxCast({0, 0}, {0.5f, 0.5f}, 0, {1, 0}, 100,
                        [](const Collider2D& c) { return !c.compareTag("Enemy"); });
  EXPECT_EQ(hit.collider, &far);
  // Disabled colliders and inactive objects are not seen.
  far.setEnabled(false);
  // The zone is still in the world, but queriesHitTriggers is still false, so nothing is left to
  // hit.
  near.gameObject().setActive(false);
  EXPECT_FALSE(physics.boxCast({0, 0}, {0.5f, 0.5f}, 0, {1, 0}, 100));
}

TEST_F(World, OverlapCircleFindsEveryTouchingCollider) {
  auto& a = box("a", {0, 0}, {1, 1});
  auto& b = circle("b", {1.4f, 0}, 0.5f);
  box("c", {3, 3}, {1, 1});
  // Its lower edge is at y = 1.5 - 0.5 = 1, exactly the query radius, so mere touching has to
  // count.
  auto& d = box("d", {0, 1.5f}, {1, 1}, 0, true);
  std::vector<Collider2D*> out;
  physics.overlapCircleAll({0, 0}, 1.0f, out);
  // Vector equality also fixes the order, here that of creation.
  EXPECT_EQ(out, (std::vector<Collider2D*>{&a, &b, &d}));
  EXPECT_EQ(physics.overlapCircleAll({3, 3}, 0.1f).size(), 1u);
  EXPECT_TRUE(physics.overlapCircleAll({-5, -5}, 1.0f).empty());
  EXPECT_EQ(physics.overlapPoint({1.4f, 0.4f}), &b);
}

}  // namespace
