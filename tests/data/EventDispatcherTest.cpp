/*
 * Runs one set of typed tests against both the action and the mission dispatcher. ActionSide and
 * MissionSide give the two a common shape: a pair of event ids and wrappers around the extension
 * functions. Make adds a dispatcher to a new engine object, the tests register, post and remove
 * callbacks on it, and callbacks from Logger leave their names in calls for the assertions to
 * read.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "data/events/ActionEventDispatcher.h"
#include "data/events/ActionManagerExtension.h"
#include "data/events/MissionEventDispatcher.h"
#include "data/events/MissionManagerExtension.h"
#include "tests/data/DataTestFixture.h"

namespace {

// The two dispatchers share their rules; each test runs against both.
struct ActionSide {
  using Dispatcher = ActionEventDispatcher;
  // Two different ids let a test show that posting one leaves the other's listeners alone. A also
  // supplies the id type for the wrappers through decltype.
  static constexpr auto A = ActionEnums::ActionID::RefreshUICoins;
  static constexpr auto B = ActionEnums::ActionID::RefreshUpgradeItems;
  static Dispatcher* Register(decltype(A) id, const EventCallback& cb) {
    // The first argument can be null because the dispatcher is found without it: after Make, this
    // call returns the one that was made.
    return ActionManagerExtension::RegisterActionEvent(nullptr, id, cb);
  }
  static Dispatcher* Remove(decltype(A) id, const EventCallback& cb) {
    return ActionManagerExtension::RemoveActionEvent(nullptr, id, cb);
  }
  static Dispatcher* Post(decltype(A) id, const std::any& arg) {
    return ActionManagerExtension::PostActionEvent(nullptr, id, arg);
  }
};

// Member names must match those of ActionSide, since the tests reach both through TypeParam and
// would not compile otherwise.
struct MissionSide {
  using Dispatcher = MissionEventDispatcher;
  static constexpr auto A = MissionEnums::MissionId::Merge;
  static constexpr auto B = MissionEnums::MissionId::TapOnBox;
  static Dispatcher* Register(decltype(A) id, const EventCallback& cb) {
    return MissionManagerExtension::RegisterMissionEvent(nullptr, id, cb);
  }
  static Dispatcher* Remove(decltype(A) id, const EventCallback& cb) {
    return MissionManagerExtension::RemoveMissionEvent(nullptr, id, cb);
  }
  static Dispatcher* Post(decltype(A) id, const std::any& arg) {
    return MissionManagerExtension::PostMissionEvent(nullptr, id, arg);
  }
};

template <class Side>
class Dispatchers : public DataTest {
 protected:
  // Until this has run, the extension functions find no dispatcher and return null.
  typename Side::Dispatcher& Make() {
    return world->createObject("dispatcher").template addComponent<typename Side::Dispatcher>();
  }
  std::vector<std::string> calls;
  // The name is copied but the fixture is captured by pointer, so the callback must not be called
  // after the test ends. Each call makes a separate listener; keep the result if it has to be
  // removed later.
  EventCallback Logger(const std::string& name) {
    return EventCallback([this, name](const std::any&) { calls.push_back(name); });
  }
};

using Sides = ::testing::Types<ActionSide, MissionSide>;
// Must stand before the first TYPED_TEST, which is then built once for each side.
TYPED_TEST_SUITE(Dispatchers, Sides);

}  // namespace

TYPED_TEST(Dispatchers, SameCallbackTwiceIsCalledTwiceAndRemovedOneAtATime) {
  // The fixture is a dependent base class here, so its members need this-> to be found.
  auto& d = this->Make();
  EventCallback cb = this->Logger("cb");
  d.RegisterEvent(TypeParam::A, cb).RegisterEvent(TypeParam::A, cb);
  d.PostEvent(TypeParam::A, {});
  EXPECT_EQ(this->calls.size(), 2u);
  d.RemoveEvent(TypeParam::A, cb);
  this->calls.clear();
  d.PostEvent(TypeParam::A, {});
  EXPECT_EQ(this->calls.size(), 1u);
  d.RemoveEvent(TypeParam::A, cb).RemoveEvent(TypeParam::A, cb);  // one more than registered: harmless
  this->calls.clear();
  d.PostEvent(TypeParam::A, {});
  EXPECT_TRUE(this->calls.empty());
}

TYPED_TEST(Dispatchers, CallsInRegistrationOrderWithTheArgumentOnlyForItsEvent) {
  auto& d = this->Make();
  std::vector<int> seen;
  // Posting 7 gives 7 and then 10 * 7 = 70, so the contents of seen show both order and argument.
  // any_cast throws unless the posted value is exactly an int.
  d.RegisterEvent(TypeParam::A, EventCallback([&](const std::any& a) { seen.push_back(std::any_cast<int>(a)); }));
  d.RegisterEvent(TypeParam::A, EventCallback([&](const std::any& a) { seen.push_back(10 * std::any_cast<int>(a)); }));
  d.RegisterEvent(TypeParam::B, this->Logger("other"));
  d.PostEvent(TypeParam::A, 7);
  EXPECT_EQ(seen, (std::vector<int>{7, 70}));
  EXPECT_TRUE(this->calls.empty());
}

// A post works on the listeners present when it began. The first post therefore still reaches
// removed and skips late; the second reaches late alone.
TYPED_TEST(Dispatchers, CallbackChangingRegistrationsDuringAPostDoesNotChangeThatPost) {
  auto& d = this->Make();
  EventCallback late = this->Logger("late");
  EventCallback removed = this->Logger("removed");
  EventCallback changer([&](const std::any&) {
    this->calls.push_back("changer");
    d.RegisterEvent(TypeParam::A, late);
    d.RemoveEvent(TypeParam::A, removed);
  });
  d.RegisterEvent(TypeParam::A, changer).RegisterEvent(TypeParam::A, removed);
  d.PostEvent(TypeParam::A, {});
  EXPECT_EQ(this->calls, (std::vector<std::string>{"changer", "removed"}));
  this->calls.clear();
  // Without this, the second post would log changer again and register late once more.
  d.RemoveEvent(TypeParam::A, changer);
  d.PostEvent(TypeParam::A, {});
  EXPECT_EQ(this->calls, (std::vector<std::string>{"late"}));
}

// Removing the last callback leaves an empty entry behind, and the next post drops it. Posting an
// id that was never registered must not create one.
TYPED_TEST(Dispatchers, PostingAnEmptiedEventDropsItsEntry) {
  auto& d = this->Make();
  EventCallback cb = this->Logger("cb");
  d.RegisterEvent(TypeParam::A, cb).RemoveEvent(TypeParam::A, cb);
  EXPECT_TRUE(d.HasEntry(TypeParam::A));
  d.PostEvent(TypeParam::A, {});
  EXPECT_FALSE(d.HasEntry(TypeParam::A));
  d.PostEvent(TypeParam::B, {});  // never registered
  EXPECT_FALSE(d.HasEntry(TypeParam::B));
  d.RegisterEvent(TypeParam::B, cb);
  d.Clear();
  d.PostEvent(TypeParam::B, {});
  EXPECT_TRUE(this->calls.empty());
}

// Without a dispatcher, a registration is lost, not queued. That is why the post after Make calls
// cb once, for the second registration, and not twice.
TYPED_TEST(Dispatchers, ExtensionFormsDoNothingWithoutADispatcher) {
  EventCallback cb = this->Logger("cb");
  EXPECT_EQ(TypeParam::Register(TypeParam::A, cb), nullptr);
  EXPECT_EQ(TypeParam::Post(TypeParam::A, {}), nullptr);
  EXPECT_EQ(TypeParam::Remove(TypeParam::A, cb), nullptr);
  EXPECT_TRUE(this->calls.empty());

  auto& d = this->Make();
  EXPECT_EQ(TypeParam::Register(TypeParam::A, cb), &d);
  EXPECT_EQ(TypeParam::Post(TypeParam::A, {}), &d);
  EXPECT_EQ(this->calls.size(), 1u);
  TypeParam::Remove(TypeParam::A, cb);
  TypeParam::Post(TypeParam::A, {});
  EXPECT_EQ(this->calls.size(), 1u);
}

// Identity comes from constructing an EventCallback, not from the function inside it, and copies
// keep it. Removing copy therefore takes out first and leaves second, although both wrap the same
// body.
TYPED_TEST(Dispatchers, CopiesOfACallbackAreOneListenerButTwoLambdasAreTwo) {
  auto& d = this->Make();
  auto body = [this](const std::any&) { this->calls.push_back("x"); };
  EventCallback first(body);
  EventCallback second(body);
  EventCallback copy = first;
  d.RegisterEvent(TypeParam::A, first).RegisterEvent(TypeParam::A, second);
  d.RemoveEvent(TypeParam::A, copy);
  EXPECT_EQ(d.ListenerCount(TypeParam::A), 1u);
}
