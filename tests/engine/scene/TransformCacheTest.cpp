/*
 * Checks that a transform's world values, once read and cached, are worked out again after an
 * ancestor or the parent link changes. One test applies single changes to a three-level chain and
 * compares the lowest object with a position computed from local values alone. The other moves one
 * child between two parents and follows its world position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// The world position of a point at `local` under parent under grandparent (a
// root), worked out by hand from the local placements.
Vec3 byHand(const Transform& grand, const Transform& parent, Vec3 local) {
  // Scales, then turns about z, then shifts; another order would give other points. With origin
  // (1, 1), 30 degrees, scale 1 and p (0, 2) the result is (1 - 2 sin 30, 1 + 2 cos 30) = (0,
  // 2.73).
  auto place = [](Vec3 origin, float degrees, Vec3 scale, Vec3 p) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    const Vec3 s{p.x * scale.x, p.y * scale.y, p.z * scale.z};
    return origin + Vec3{s.x * std::cos(r) - s.y * std::sin(r), s.x * std::sin(r) + s.y * std::cos(r), s.z};
  };
  auto times = [](Vec3 a, Vec3 b) { return Vec3{a.x * b.x, a.y * b.y, a.z * b.z}; };
  const Vec3 parentAt = place(grand.localPosition(), grand.localRotationZ(), grand.localScale(), parent.localPosition());
  // Angles add and scales multiply per axis. That equals nesting the two placements only while the
  // grandparent's scale is uniform or the parent is unturned; the case that scales the grandparent
  // uses 3 for both x and y.
  return place(parentAt, grand.localRotationZ() + parent.localRotationZ(),
               times(grand.localScale(), parent.localScale()), local);
}

struct Change {
  const char* name;
  std::function<void(Transform& grand, Transform& parent)> apply;
};

TEST(TransformCache, AChildReadBeforeAnAncestorChangesIsRecomputedAfter) {
  const Change changes[] = {
      {"moveParent", [](Transform&, Transform& p) { p.setLocalPosition({2, 3, 0}); }},
      {"turnParent", [](Transform&, Transform& p) { p.setLocalRotationZ(90); }},
      {"scaleParent", [](Transform&, Transform& p) { p.setLocalScale({2, 0.5f, 1}); }},
      {"moveGrandparentInWorld", [](Transform& g, Transform&) { g.setPosition({-4, 1, 0}); }},
      {"turnGrandparentInWorld", [](Transform& g, Transform&) { g.setRotationZ(45); }},
      {"scaleGrandparent", [](Transform& g, Transform&) { g.setLocalScale({3, 3, 1}); }},
      {"parentWorldPosition", [](Transform&, Transform& p) { p.setPosition({7, 7, 0}); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    Engine e;
    GameObject& grand = e.createObject("grand");
    GameObject& parent = e.createObject("parent", &grand.transform());
    GameObject& child = e.createObject("child", &parent.transform());
    grand.transform().setLocalPosition({1, 1, 0});
    grand.transform().setLocalRotationZ(30);
    parent.transform().setLocalPosition({0, 2, 0});
    child.transform().setLocalPosition({1, 0, 0});
    // Without this read the later one would be the first computation, and a stale cache could not
    // show.
    const Vec3 before = child.transform().position();  // fills the cache down the chain
    const float rotationBefore = child.transform().rotationZ();
    c.apply(grand.transform(), parent.transform());
    const Vec3 now = child.transform().position();
    // World setters change local values too, so the expected position is built from the locals as
    // they stand after the change.
    const Vec3 want = byHand(grand.transform(), parent.transform(), {1, 0, 0});
    EXPECT_NEAR(now.x, want.x, 1e-4f);
    EXPECT_NEAR(now.y, want.y, 1e-4f);
    // Guards against a change that did nothing, where matching values would prove nothing about
    // the cache.
    EXPECT_TRUE(now.x != before.x || now.y != before.y || child.transform().rotationZ() != rotationBefore);
    const Vec3 s = child.transform().lossyScale();
    EXPECT_FLOAT_EQ(s.x, grand.transform().localScale().x * parent.transform().localScale().x);
  }
}

TEST(TransformCache, ReparentingAndWorldSettersKeepChildrenInStep) {
  Engine e;
  GameObject& a = e.createObject("a");
  GameObject& b = e.createObject("b");
  GameObject& child = e.createObject("child", &a.transform());
  a.transform().setPosition({10, 0, 0});
  b.transform().setPosition({0, 10, 0});
  b.transform().setRotationZ(90);
  child.transform().setLocalPosition({1, 0, 0});
  EXPECT_FLOAT_EQ(child.transform().position().x, 11);
  child.transform().setParent(&b.transform());  // local placement kept: now above b, turned
  // b turns the local (1, 0) into (0, 1), which added to b's (0, 10) gives (0, 11).
  EXPECT_NEAR(child.transform().position().x, 0, 1e-5f);
  EXPECT_NEAR(child.transform().position().y, 11, 1e-5f);
  EXPECT_FLOAT_EQ(child.transform().rotationZ(), 90);
  child.transform().setParent(&a.transform(), true);  // world position kept
  EXPECT_NEAR(child.transform().position().x, 0, 1e-4f);
  EXPECT_NEAR(child.transform().position().y, 11, 1e-4f);
  a.transform().setPosition({20, 0, 0});
  // Keeping the world position left a local x of 0 - 10 = -10, so moving a to 20 puts the child at
  // 10.
  EXPECT_NEAR(child.transform().position().x, 10, 1e-4f);
  const Vec3 local = child.transform().inverseTransformPoint(child.transform().transformPoint({0.5f, 0.25f, 0}));
  EXPECT_NEAR(local.x, 0.5f, 1e-5f);
  EXPECT_NEAR(local.y, 0.25f, 1e-5f);
}

}  // namespace
