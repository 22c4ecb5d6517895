/*
 * Checks the grid behind the 2D physics queries by comparing it with a plain scan of every
 * collider. Scene builds a repeatable crowd and changes it after the grid has taken it in, and
 * each query then has to agree with BruteForce at several cell sizes. The later tests use small
 * hand-placed scenes for layer masks, trigger contacts, the camera's view and changes that must
 * reach the grid. Order matters throughout: equal hits and result lists follow the order of the
 * physics colliders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/FixedStepDriver.h"
#include "engine/view/Camera.h"

using namespace engine;

namespace {

// What a scan of every collider finds, from their shapes as they stand now.
struct BruteForce {
  const Physics2D& physics;

  // Reads queriesHitTriggers at each call, so switching it on the physics changes the scan and the
  // grid queries together.
  bool seen(const Collider2D& c, LayerMask mask) const {
    return c.isQueryable() && mask.contains(c.layer) && (!c.isTrigger || physics.queriesHitTriggers);
  }
  RaycastHit2D boxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance, LayerMask mask) const {
    RaycastHit2D best;
    const Vec2 dir = direction.normalized();
    // Written as a negated comparison so that NaN also becomes 0. Without a length or a direction
    // the cast is a plain overlap test at the origin.
    if (!(distance > 0) || dir == Vec2{}) distance = 0;
    const Shape2D cast = Shape2D::box(origin, size, angle);
    const Vec2 motion = dir * distance;
    // Bounds first, as the sweep alone can be fooled by rounding over huge motions.
    const Vec2 lo{std::min(cast.boundsMin().x, cast.boundsMin().x + motion.x),
                  std::min(cast.boundsMin().y, cast.boundsMin().y + motion.y)};
    // lo and hi enclose the box at both ends of its path. A box from x 0 to 1 moved by -3 covers
    // -3 to 1: lo takes the moved edge, hi the one at the start.
    const Vec2 hi{std::max(cast.boundsMax().x, cast.boundsMax().x + motion.x),
                  std::max(cast.boundsMax().y, cast.boundsMax().y + motion.y)};
    // Hits are fractions of the motion, with 1 at its end. Starting above 1 lets a hit at the very
    // end count.
    float bestT = 2;
    for (Collider2D* c : physics.colliders()) {
      if (!seen(*c, mask)) continue;
      const Shape2D target = c->worldShape();
      if (target.boundsMax().x < lo.x || target.boundsMin().x > hi.x || target.boundsMax().y < lo.y ||
          target.boundsMin().y > hi.y)
        continue;
      float enter, exit;
      Vec2 normal;
      if (!cast.sweep(motion, target, enter, exit, normal)) continue;
      // The entry lies before the start when the shapes already overlap, so it is clamped to a
      // distance of 0.
      const float t = std::max(enter, 0.0f);
      // On a tie the collider listed first stays. The grid has to break ties the same way, as the
      // test compares the colliders themselves.
      if (t >= bestT) continue;
      bestT = t;
      best.collider = c;
      // Turns the fraction into a length: 0.25 of a cast of 40 is 10.
      best.distance = t * distance;
    }
    return best;
  }
  // The result keeps the order of colliders(), which the test compares as well as the contents.
  std::vector<Collider2D*> overlapCircle(Vec2 center, float radius, LayerMask mask) const {
    std::vector<Collider2D*> out;
    const Shape2D probe = Shape2D::circle(center, radius);
    for (Collider2D* c : physics.colliders())
      if (seen(*c, mask) && probe.overlaps(c->worldShape())) out.push_back(c);
    return out;
  }
};

// A seeded scene: boxes turned every way, circles, a few colliders spanning
// many cells, some on children of turned and scaled parents, some moved or
// resized after creation, some disabled, on four layers.
struct Scene {
  Engine e;
  // Initialised from e, so it has to be declared after it.
  Physics2D& physics = e.subsystem<Physics2D>();
  std::vector<Collider2D*> all;

  explicit Scene(float cellSize) {
    physics.setCellSize(cellSize);
    // The fixed seed repeats the same scene on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<float> pos(-12, 12), size(0.05f, 2.5f), angle(0, 360);
    std::uniform_int_distribution<int> layer(0, 3);
    // Turned and unevenly scaled, it passes both on to every seventh collider, so their world
    // shapes differ from their local ones.
    GameObject& holder = e.createObject("holder");
    holder.transform().setPosition({1.5f, -2});
    holder.transform().setRotationZ(30);
    holder.transform().setLocalScale({1.5f, 0.5f, 1});
    for (int i = 0; i < 160; ++i) {
      GameObject& go = e.createObject("c" + std::to_string(i), i % 7 == 0 ? &holder.transform() : nullptr);
      // Values in braces are evaluated left to right, which keeps the order of the random draws
      // fixed.
      go.transform().setLocalPosition({pos(rng), pos(rng), 0});
      go.transform().setLocalRotationZ(angle(rng));
      Collider2D* c;
      if (i % 3 == 0) {
        auto& circle = go.addComponent<CircleCollider2D>();
        circle.radius = size(rng) / 2;
        c = &circle;
      } else {
        auto& box = go.addComponent<BoxCollider2D>();
        // The walls are colliders 1, 41 and 121; 81 would be one but is a circle, being divisible
        // by 3. At the smallest cell size, 0.25, a length of 30 spans about 120 cells.
        box.size = i % 40 == 1 ? Vec2{30, 0.3f} : Vec2{size(rng), size(rng)};  // a few long walls
        c = &box;
      }
      c->offset = {i % 5 == 0 ? 0.3f : 0.0f, 0};
      c->layer = layer(rng);
      c->isTrigger = i % 4 == 0;
      all.push_back(c);
    }
    // Changes after the grid has seen them.
    physics.boxCast({0, 0}, {1, 1}, 0, {1, 0}, 1);
    // The cast above made the grid take in the first positions, so from here on it has to follow
    // changes. Colliders 0, 63 and 126 are children of the holder too and move again with it.
    for (int i = 0; i < 160; i += 9) all[i]->transform().setPosition({pos(rng), pos(rng)});
    holder.transform().setPosition({-1, 3});  // moves every child collider
    for (int i = 2; i < 160; i += 11)
      if (auto* box = dynamic_cast<BoxCollider2D*>(all[i])) {
        // Writing size directly tells nobody, so shapeChanged() has to follow for the next query
        // to see it. Circles among these indices are skipped by the cast.
        box->size = {3, 3};
        box->shapeChanged();
      }
    for (int i = 5; i < 160; i += 13) all[i]->setEnabled(false);
  }
};

// Each entry serves three queries: the box cast uses all of it, the circle and point queries only
// the origin, size and mask.
struct Query {
  const char* name;
  Vec2 origin, size;
  float angle;
  Vec2 direction;
  float distance;
  LayerMask mask;
};


class BroadPhase : public ::testing::TestWithParam<float> {};

// The cases aim at where a grid can differ from a scan: turned boxes, no motion, no layer, a start
// far from every collider. HugeSweep is 200000 long, which is 800000 cells of 0.25, so walking
// each cell would be slow.
const Query kQueries[] = {
    {"ShortRight", {0, 0}, {0.2f, 0.2f}, 0, {1, 0}, 2, LayerMask::all()},
    {"LongDiagonal", {-11, -11}, {0.3f, 0.1f}, 45, {1, 1}, 40, LayerMask::all()},
    {"TurnedBoxDown", {3, 9}, {1, 0.4f}, 77, {0, -1}, 15, LayerMask::all()},
    {"BulletStepUp", {-2, -4}, {0.15f, 0.3f}, 90, {0, 1}, 0.2f, LayerMask::all()},
    {"OneLayerOnly", {-12, 1}, {0.5f, 0.5f}, 0, {1, 0}, 30, LayerMask::of({2})},
    {"TwoLayers", {12, -12}, {0.4f, 0.4f}, 10, {-1, 1}, 35, LayerMask::of({0, 3})},
    {"NoLayer", {0, 0}, {5, 5}, 0, {1, 0}, 10, LayerMask::none()},
    {"StandingStill", {4, 4}, {2, 2}, 0, {0, 0}, 0, LayerMask::all()},
    {"FarOutside", {500, 500}, {1, 1}, 0, {1, 0}, 5, LayerMask::all()},
    {"HugeSweep", {-1e5f, 0}, {0.5f, 0.5f}, 0, {1, 0}, 2e5f, LayerMask::all()},
};

TEST_P(BroadPhase, QueriesFindWhatAScanOfEveryColliderFinds) {
  Scene scene(GetParam());
  const BruteForce brute{scene.physics};
  // Every fourth collider is a trigger, so the two rounds search different sets in the same scene.
  for (bool triggers : {true, false}) {
    scene.physics.queriesHitTriggers = triggers;
    for (const Query& q : kQueries) {
      SCOPED_TRACE(std::string(q.name) + (triggers ? " with triggers" : " without triggers"));
      const RaycastHit2D got = scene.physics.boxCast(q.origin, q.size, q.angle, q.direction, q.distance, q.mask);
      const RaycastHit2D want = brute.boxCast(q.origin, q.size, q.angle, q.direction, q.distance, q.mask);
      EXPECT_EQ(got.collider, want.collider);
      EXPECT_FLOAT_EQ(got.distance, want.distance);

      // Twice the longer side: a size of 0.3 by 0.1 gives a radius of 0.6.
      const float radius = std::max(q.size.x, q.size.y) * 2;
      std::vector<Collider2D*> around;
      scene.physics.overlapCircleAll(q.origin, radius, around, q.mask);
      EXPECT_EQ(around, brute.overlapCircle(q.origin, radius, q.mask));
      // A circle of radius 0 stands for the point. Of several colliders under it, the first in
      // order is expected.
      const std::vector<Collider2D*> under = brute.overlapCircle(q.origin, 0, q.mask);
      EXPECT_EQ(scene.physics.overlapPoint(q.origin, q.mask), under.empty() ? nullptr : under.front());
    }
  }
  // The scene found something at all, or the comparison proves little.
  EXPECT_TRUE(scene.physics.boxCast({-12, 0}, {1, 1}, 0, {1, 0}, 24));
}

// Test names may hold only letters, digits and underscores, so 0.25 becomes Cell25, and the others
// Cell100 and Cell800.
INSTANTIATE_TEST_SUITE_P(CellSizes, BroadPhase, ::testing::Values(0.25f, 1.0f, 8.0f),
                         [](const auto& info) { return "Cell" + std::to_string(static_cast<int>(info.param * 100)); });

struct Log {
  std::vector<std::string> lines;
};

struct Recorder : Behaviour {
  // Set by the test straight after the component is added, and needed before the first contact.
  Log* log = nullptr;
  void OnTriggerEnter2D(Collider2D& other) override {
    // The receiver comes first: "a<enemy" means that a was told about enemy.
    log->lines.push_back(gameObject().name() + "<" + other.gameObject().name());
  }
};

constexpr int kBullets = 1, kEnemies = 2;

struct Layers : ::testing::Test {
  Engine e;
  FixedStepDriver driver{e, 0.1};
  Log log;

  // Builds a small trigger with its own layer and contact mask. The body is returned so that a
  // test can move it with movePosition.
  Rigidbody2D& body(const std::string& name, Vec2 at, int layer, LayerMask contacts) {
    auto& go = e.createObject(name);
    go.transform().setPosition(at);
    auto& c = go.addComponent<BoxCollider2D>();
    c.size = {0.2f, 0.2f};
    c.isTrigger = true;
    c.layer = layer;
    c.contactMask = contacts;
    go.addComponent<Recorder>().log = &log;
    return go.addComponent<Rigidbody2D>();
  }
};

TEST_F(Layers, BulletsNeverMeetBulletsButMeetWhatTheirMaskAccepts) {
  const LayerMask notBullets = LayerMask::all().without(kBullets);
  Rigidbody2D& a = body("a", {-5, 0}, kBullets, notBullets);
  Rigidbody2D& b = body("b", {5, 0}, kBullets, notBullets);
  body("enemy", {0, 3}, kEnemies, LayerMask::all());
  body("shy", {0, -3}, kEnemies, LayerMask::all().without(kBullets));  // refuses bullets itself
  driver.step(1);
  // The paths run along y 0 and meet in the middle, while the enemies at y 3 and -3 stay out of
  // reach. Only the bullets could touch, and their masks refuse each other.
  a.movePosition({5, 0});  // the two bullets cross each other head on
  b.movePosition({-5, 0});
  driver.step(1);
  EXPECT_TRUE(log.lines.empty());
  a.movePosition({0, 3});
  // The mask of b accepts the layer of shy, but shy refuses bullets. One refusal is enough, so
  // only the pair of a and enemy is logged, once from each side.
  b.movePosition({0, -3});
  driver.step(1);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a<enemy", "enemy<a"}));
}

TEST_F(Layers, QueriesSeeOnlyTheLayersOfTheirMask) {
  Rigidbody2D& bullet = body("bullet", {0, 0}, kBullets, LayerMask::all());
  body("enemy", {3, 0}, kEnemies, LayerMask::all());
  Physics2D& physics = e.subsystem<Physics2D>();
  EXPECT_EQ(&physics.boxCast({-2, 0}, {0.1f, 0.1f}, 0, {1, 0}, 10).collider->gameObject(), &bullet.gameObject());
  // The bullet at x 0 lies in front of the enemy at x 3. The mask has to let the cast pass through
  // it, not stop there and report nothing.
  const RaycastHit2D hit = physics.boxCast({-2, 0}, {0.1f, 0.1f}, 0, {1, 0}, 10, LayerMask::of({kEnemies}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name(), "enemy");
  EXPECT_FALSE(physics.boxCast({-2, 0}, {0.1f, 0.1f}, 0, {1, 0}, 10, LayerMask::of({7})));
  EXPECT_FALSE(LayerMask::all().contains(32));  // out of range is in no mask
  EXPECT_FALSE(LayerMask::all().contains(-1));
}

TEST(OutsideView, BoundsAreOutsideOnlyWhenWhollyPastAnEdge) {
  Engine e;
  Camera& cam = e.subsystem<Camera>();  // 6.4 half height, 3.6 half width
  // Touching counts as inside: a lower edge at 6.4 is still in view, one at 6.41 is not. Bounds
  // larger than the view have every corner outside it and must still count as visible.
  struct Case {
    const char* name;
    Vec2 lo, hi;
    bool outside;
  } cases[] = {
      {"centre", {-0.1f, -0.1f}, {0.1f, 0.1f}, false},
      {"touchingTheTop", {0, 6.4f}, {0.2f, 6.6f}, false},
      {"justAboveTheTop", {0, 6.41f}, {0.2f, 6.6f}, true},
      {"straddlingTheRight", {3.5f, 0}, {3.7f, 0.2f}, false},
      {"pastTheLeft", {-4, 0}, {-3.7f, 0.2f}, true},
      {"farBelow", {0, -50}, {1, -49}, true},
      {"largerThanTheView", {-10, -10}, {10, 10}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(cam.isOutsideView(c.lo, c.hi), c.outside) << c.name;
  // The view now runs from y 3.6 to 16.4, so 11 is inside and the world's origin is not.
  cam.position = {0, 10};
  EXPECT_FALSE(cam.isOutsideView(Vec2{0, 11}));
  EXPECT_TRUE(cam.isOutsideView(Vec2{0, 0}));
}

TEST(OutsideView, CollidersOutsideTheViewAreListedInEnableOrder) {
  Engine e;
  Physics2D& physics = e.subsystem<Physics2D>();
  Camera& cam = e.subsystem<Camera>();
  auto make = [&](const char* name, Vec2 at, int layer) -> Collider2D& {
    auto& go = e.createObject(name);
    go.transform().setPosition(at);
    auto& c = go.addComponent<CircleCollider2D>();
    c.radius = 0.5f;
    c.layer = layer;
    return c;
  };
  // With a radius of 0.5 this one reaches down to 7.5, above the top edge at 6.4. The one at x 3.9
  // reaches back to 3.4, inside the edge at 3.6.
  Collider2D& above = make("above", {0, 8}, 0);
  make("inside", {1, 1}, 0);
  make("onTheEdge", {3.9f, 0}, 0);  // reaches back into the view
  Collider2D& left = make("left", {-5, 0}, 1);
  std::vector<Collider2D*> out;
  physics.collidersOutsideView(cam, out);
  EXPECT_EQ(out, (std::vector<Collider2D*>{&above, &left}));
  // The same vector is passed again and holds only the new result, so the call replaces its
  // contents.
  physics.collidersOutsideView(cam, out, LayerMask::of({1}));
  EXPECT_EQ(out, std::vector<Collider2D*>{&left});
  above.transform().setPosition({0, 2});  // a move is seen at once
  physics.collidersOutsideView(cam, out);
  EXPECT_EQ(out, std::vector<Collider2D*>{&left});
}

// Follows one child collider through changes made to its parent, its size and its active state,
// and asks where it is after each one.
TEST(GridRefresh, MovesOfParentsAndNewSizesReachTheQueries) {
  Engine e;
  FixedStepDriver driver{e, 0.1};
  Physics2D& physics = e.subsystem<Physics2D>();
  GameObject& parent = e.createObject("parent");
  GameObject& child = e.createObject("child", &parent.transform());
  child.transform().setLocalPosition({1, 0, 0});
  auto& box = child.addComponent<BoxCollider2D>();
  box.size = {0.5f, 0.5f};
  EXPECT_EQ(physics.overlapPoint({1, 0}), &box);
  // The child sits at local x 1, so it moves from world x 1 to 11 without being touched itself.
  parent.transform().setPosition({10, 0});
  EXPECT_EQ(physics.overlapPoint({1, 0}), nullptr);
  EXPECT_EQ(physics.overlapPoint({11, 0}), &box);
  // A quarter turn takes the local offset (1, 0) to (0, 1), which puts the child at (10, 1).
  parent.transform().setRotationZ(90);  // the child now sits above the parent
  EXPECT_EQ(physics.overlapPoint({10, 1}), &box);
  box.size = {4, 4};
  box.shapeChanged();
  // The box is centred on x 10 and now reaches 2 to each side, so 11.5 lies within it. At the old
  // size it ended at 10.25.
  EXPECT_EQ(physics.overlapPoint({11.5f, 1}), &box);
  box.size = {0.5f, 0.5f};  // without telling: seen by the next physics step
  // Without shapeChanged() the new size reaches the grid only through a step, so the query has to
  // come after it.
  driver.step(1);
  EXPECT_EQ(physics.overlapPoint({11.5f, 1}), nullptr);
  // Switching the object off and on takes effect in the next query, with no step in between.
  child.setActive(false);
  EXPECT_EQ(physics.overlapPoint({10, 1}), nullptr);
  child.setActive(true);
  EXPECT_EQ(physics.overlapPoint({10, 1}), &box);
}

}  // namespace
