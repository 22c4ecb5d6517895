/*
 * Exercises the object pool: registers build copies from templates and enrol with the PoolManager,
 * which hands out idle copies by kind and takes them back. PoolExtension offers the same calls
 * without a manager reference, and PoolComponent returns its own object after a set time. An
 * object goes from idle and inactive to taken and back to the end of its kind's idle list. The
 * manager must exist before the registers, so SetUp creates it, and tests step the world where
 * time has to pass.
 */
#include <gtest/gtest.h>

#include "data/pool/PoolComponent.h"
#include "data/pool/PoolExtension.h"
#include "data/pool/PoolManager.h"
#include "data/pool/PoolRegister.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/data/DataTestFixture.h"

using PoolId = PoolEnums::PoolId;
using engine::GameObject;

namespace {

class Pool : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    manager = &world->createObject("pool").addComponent<PoolManager>();
  }

  // A template that builds a named object, optionally with a self-returning component.
  static PoolRegister::PoolPrefab Prefab(const std::string& name, PoolId id = PoolId::None, float duration = -1) {
    // Captures by value, because the register calls the template after Prefab has returned and its
    // arguments are gone. A negative duration adds no PoolComponent; zero adds one that does not
    // return by itself.
    return [=](engine::Engine& e, engine::Transform* parent) {
      GameObject& go = e.createObject(name, parent);
      if (duration >= 0) go.addComponent<PoolComponent>(id, duration);
      return &go;
    };
  }

  // Adding the component already fills the pool and enrols the register; the tests read the counts
  // right after it without stepping the world.
  PoolRegister& MakeRegister(std::vector<PoolRegister::PoolData> entries, const std::string& name = "register") {
    return world->createObject(name).addComponent<PoolRegister>(std::move(entries));
  }

  void Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) world->step(dt);
  }

  PoolManager* manager = nullptr;
};

// Counts activations into integers owned by the test, which must outlive the object because
// destroying it can still report a disable.
struct Counter : engine::Behaviour {
  Counter(int* e, int* d) : enables(e), disables(d) {}
  int* enables;
  int* disables;
  void OnEnable() override { ++*enables; }
  void OnDisable() override { ++*disables; }
};

}  // namespace

TEST_F(Pool, RegisterFillsIdleCopiesThatAreTakenOldestFirstWithoutRepeats) {
  PoolRegister& reg = MakeRegister({{PoolId::Item_1, Prefab("item"), 2, false}});
  EXPECT_EQ(manager->IdleCount(PoolId::Item_1), 2u);
  EXPECT_EQ(manager->RegisterCount(), 1);
  ASSERT_EQ(reg.transform().childCount(), 2);
  GameObject* first = &reg.transform().child(0)->gameObject();
  EXPECT_FALSE(first->activeSelf());

  GameObject* a = PoolExtension::GetPool(PoolId::Item_1, true);
  // Passing false takes the object out of the pool but leaves it inactive.
  GameObject* b = PoolExtension::GetPool(PoolId::Item_1, false);
  EXPECT_EQ(a, first);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(PoolExtension::GetPool(PoolId::Item_1, true), nullptr);  // empty and not expandable
}

TEST_F(Pool, ReturningAnIdleObjectAgainDoesNotAddItTwice) {
  MakeRegister({{PoolId::Item_2, Prefab("item"), 1, false}});
  GameObject* a = manager->GetPools(PoolId::Item_2, true);
  PoolExtension::SetPool(PoolId::Item_2, a);
  // The second return finds the object idle already and must leave the list at one entry;
  // otherwise two users could be given the same object.
  PoolExtension::SetPool(PoolId::Item_2, a);
  EXPECT_EQ(manager->IdleCount(PoolId::Item_2), 1u);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(manager->GetPools(PoolId::Item_2, true), a);
  EXPECT_EQ(manager->GetPools(PoolId::Item_2, true), nullptr);
}

TEST_F(Pool, ReturningAnUnknownKindStartsItsIdleList) {
  GameObject& loose = world->createObject("loose");
  manager->SetPools(PoolId::FxTapBox, &loose);
  EXPECT_FALSE(loose.activeSelf());
  EXPECT_EQ(manager->GetPools(PoolId::FxTapBox, true), &loose);
}

// All three registers start with no copies, so the first request has to expand. The first register
// may not, the second builds the copy, and the third is not asked.
TEST_F(Pool, ExpansionAsksRegistersInOrderAndSkipsThoseThatMayNotExpand) {
  PoolRegister& fixed = MakeRegister({{PoolId::Bullet_1, Prefab("fixed"), 0, false}}, "fixed");
  PoolRegister& growing = MakeRegister({{PoolId::Bullet_1, Prefab("grown"), 0, true}}, "growing");
  PoolRegister& later = MakeRegister({{PoolId::Bullet_1, Prefab("later"), 0, true}}, "later");
  GameObject* made = manager->GetPools(PoolId::Bullet_1, true);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "grown");
  EXPECT_EQ(made->transform().parent(), &growing.transform());
  EXPECT_TRUE(made->activeSelf());
  EXPECT_EQ(manager->IdleCount(PoolId::Bullet_1), 0u);  // a new copy is handed out, not kept idle
  EXPECT_EQ(fixed.transform().childCount(), 0);
  EXPECT_EQ(later.transform().childCount(), 0);
  // No register has an entry for this kind, so there is nothing to build from.
  EXPECT_EQ(manager->InstancePool(PoolId::Enemy), nullptr);
}

TEST_F(Pool, RegisteringTwiceCountsOnce) {
  // The register enrols itself on creation, so both calls below are repeats.
  PoolRegister& reg = MakeRegister({});
  manager->RegisterPoolExtension(&reg);
  PoolExtension::RegisterPoolExtension(&reg);
  EXPECT_EQ(manager->RegisterCount(), 1);
  PoolExtension::RemoverPoolExtension(&reg);
  EXPECT_EQ(manager->RegisterCount(), 0);
}

TEST_F(Pool, RemovingAKindDestroysItsIdleObjectsOnlyWhenAsked) {
  PoolRegister& reg = MakeRegister({{PoolId::Enemy_1, Prefab("virus"), 2, false}, {PoolId::Enemy_2, Prefab("v2"), 1, false}});
  engine::WeakRef<GameObject> virus(&reg.transform().child(0)->gameObject());
  // The children follow the order of the entries: 0 and 1 are the two copies of the first kind, 2
  // is the single copy of the second.
  engine::WeakRef<GameObject> v2(&reg.transform().child(2)->gameObject());
  PoolExtension::RemovePoolKeyExtension(PoolId::Enemy_1, true);
  manager->RemovePoolKeys(PoolId::Enemy_2, false);
  world->step(0.016);
  // A WeakRef turns false once its object is destroyed, so this can be asked without touching
  // freed memory.
  EXPECT_FALSE(virus);
  EXPECT_TRUE(v2);
  EXPECT_FALSE(manager->HasPoolKey(PoolId::Enemy_1));
  EXPECT_FALSE(manager->HasPoolKey(PoolId::Enemy_2));
  EXPECT_EQ(manager->GetPools(PoolId::Enemy_2, true), nullptr);
}

TEST_F(Pool, DestroyedRegisterLeavesTheManagerAndForgetsItsKinds) {
  PoolRegister& reg = MakeRegister({{PoolId::Muzzle, Prefab("muzzle"), 1, true}});
  world->destroy(&reg.gameObject());
  world->step(0.016);
  EXPECT_EQ(manager->RegisterCount(), 0);
  EXPECT_FALSE(manager->HasPoolKey(PoolId::Muzzle));
  // Although the entry allowed expansion, a register that is gone can no longer build copies.
  EXPECT_EQ(manager->GetPools(PoolId::Muzzle, true), nullptr);
}

TEST_F(Pool, ForwardingFormsDoNothingWithoutAManager) {
  world->destroy(&manager->gameObject());
  world->step(0.016);
  GameObject& loose = world->createObject("loose");
  PoolExtension::SetPool(PoolId::FxTapBox, &loose);
  // Still active, so the object was left alone; a working return would have switched it off.
  EXPECT_TRUE(loose.activeSelf());
  EXPECT_EQ(PoolExtension::GetPool(PoolId::FxTapBox, true), nullptr);
}

TEST_F(Pool, ComponentWithZeroDurationStaysOutUntilReturned) {
  MakeRegister({{PoolId::FxLevelUp, Prefab("fx", PoolId::FxLevelUp, 0), 1, false}});
  GameObject* fx = manager->GetPools(PoolId::FxLevelUp, true);
  // 600 frames of 0.1 seconds make a minute, and the object is still out.
  Frames(600, 0.1);
  EXPECT_TRUE(fx->activeSelf());
  EXPECT_EQ(manager->IdleCount(PoolId::FxLevelUp), 0u);
  fx->getComponent<PoolComponent>()->ReturnPools();
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_EQ(manager->IdleCount(PoolId::FxLevelUp), 1u);
}

TEST_F(Pool, ComponentReturnsAfterItsDurationOfGameTimeCountedFromEachActivation) {
  MakeRegister({{PoolId::FxTapCoins, Prefab("fx", PoolId::FxTapCoins, 1.0f), 1, false}});
  GameObject* fx = manager->GetPools(PoolId::FxTapCoins, true);
  Frames(5, 0.1);
  fx->setActive(false);  // its user put it away early: the timer stops
  fx->setActive(true);   // and starts over
  Frames(8, 0.1);
  EXPECT_TRUE(fx->activeSelf());
  world->clock().setTimeScale(0);  // paused game time does not count
  Frames(20, 0.1);
  EXPECT_TRUE(fx->activeSelf());
  world->clock().setTimeScale(1);
  Frames(3, 0.1);
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_EQ(manager->IdleCount(PoolId::FxTapCoins), 1u);
}

// Many takes and returns, past the idle ring's growth with its oldest entry in
// the middle: the order stays oldest first and activation stays exact for the
// object, its child and its collider.
TEST_F(Pool, RoundTripsKeepTheOrderTheCallbacksAndThePhysicsExact) {
  int enables = 0, disables = 0;
  auto prefab = [&](engine::Engine& e, engine::Transform* parent) {
    GameObject& go = e.createObject("pooled", parent);
    go.addComponent<engine::BoxCollider2D>();
    e.createObject("child", &go.transform()).addComponent<Counter>(&enables, &disables);
    return &go;
  };
  PoolRegister& reg = MakeRegister({{PoolId::Bullet_2, prefab, 5, false}});
  std::vector<GameObject*> order;  // what the pool should hand out next, oldest first
  for (int i = 0; i < 5; ++i) order.push_back(&reg.transform().child(i)->gameObject());
  // Filling the pool may already have fired callbacks, so the final check counts from here.
  const int baseEnables = enables, baseDisables = disables;
  auto& physics = world->subsystem<engine::Physics2D>();
  std::vector<GameObject*> out;
  for (int round = 0; round < 12; ++round) {
    // Takes between one and five objects, cycling over the rounds, and stops early when the pool
    // runs dry.
    const int take = 1 + round % 5;
    for (int i = 0; i < take && !order.empty(); ++i) {
      GameObject* got = manager->GetPools(PoolId::Bullet_2, true);
      ASSERT_EQ(got, order.front()) << "round " << round;
      order.erase(order.begin());
      out.push_back(got);
    }
    // Physics lists a collider while its object is active, so the list must match the objects out
    // at once, before any step.
    EXPECT_EQ(physics.colliders().size(), out.size());
    // Back in an order different from the one they came out in.
    while (out.size() > static_cast<size_t>(round % 3)) {
      // Odd rounds return the newest object first and even rounds the oldest, leaving up to two
      // out. The pool's order thus depends on the returns, not on creation.
      GameObject* back = round % 2 ? out.back() : out.front();
      out.erase(round % 2 ? out.end() - 1 : out.begin());
      manager->SetPools(PoolId::Bullet_2, back);
      order.push_back(back);
    }
    world->step(0.016);
  }
  EXPECT_EQ(manager->IdleCount(PoolId::Bullet_2), order.size());
  // Each object still out has one enable without its matching disable; all others must balance.
  EXPECT_EQ(enables - baseEnables, disables - baseDisables + static_cast<int>(out.size()));
  EXPECT_EQ(physics.colliders().size(), out.size());
  world->destroy(&reg.gameObject());  // while the counters live
}

TEST_F(Pool, AnObjectDestroyedWhileIdleIsSkippedAndNotMistakenForALaterOne) {
  MakeRegister({{PoolId::Item_3, Prefab("a"), 2, false}});
  // Taken without activation, both are inactive yet not idle. The returns below must still be
  // accepted, so being inactive cannot be what marks an object as idle.
  GameObject* a = manager->GetPools(PoolId::Item_3, false);
  GameObject* b = manager->GetPools(PoolId::Item_3, false);
  manager->SetPools(PoolId::Item_3, a);
  manager->SetPools(PoolId::Item_3, b);
  world->destroy(a);  // outside a frame: gone at once
  for (int i = 0; i < 8; ++i) {
    // New objects may take the freed address; each must still be accepted once.
    GameObject& fresh = world->createObject("fresh");
    manager->SetPools(PoolId::Item_3, &fresh);
    manager->SetPools(PoolId::Item_3, &fresh);
  }
  // Eight fresh objects plus b; the destroyed one is not counted, and no repeated return added a
  // second entry.
  EXPECT_EQ(manager->IdleCount(PoolId::Item_3), 9u);
  // The destroyed object was returned first, so b is now the oldest one left.
  EXPECT_EQ(manager->GetPools(PoolId::Item_3, true), b);
  EXPECT_EQ(manager->GetPools(PoolId::Item_3, true)->name(), "fresh");
}
