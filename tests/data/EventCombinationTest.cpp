#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "data/events/EventCombination.h"

namespace {

// A post calls the listeners as they stood when it began, whatever they do to the table meanwhile.
TEST(EventCombination, ChangesDuringAPostTakeEffectFromTheNextPost) {
  EventCombination events;
  std::vector<std::string> calls;
  EventCallback late = [&](const std::any&) { calls.push_back("late"); };
  EventCallback second = [&](const std::any&) { calls.push_back("second"); };
  bool change = true;
  EventCallback first = [&](const std::any&) {
    calls.push_back("first");
    if (change) {
      change = false;
      events.Register("e", late);     // not called by this post
      events.Remove("e", second);     // still called by this post
      events.Post("e", std::any(1));  // a nested post sees the changed list
    }
  };
  events.Register("e", first);
  events.Register("e", second);
  events.Post("e", std::any(0));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late", "second"}));
  calls.clear();
  events.Post("e", std::any(0));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
  EXPECT_EQ(events.CountOf("e"), 2u);
}

TEST(EventCombination, AListenerMayRemoveItselfOrClearTheTableWhileCalled) {
  EventCombination events;
  int calls = 0;
  EventCallback once;
  once = EventCallback([&](const std::any&) {
    ++calls;
    events.Remove("e", once);
  });
  EventCallback clearer = [&](const std::any&) {
    ++calls;
    events.Clear();
  };
  EventCallback after = [&](const std::any&) { ++calls; };
  events.Register("e", once);
  events.Register("e", clearer);
  events.Register("e", after);
  events.Post("e", std::any());
  EXPECT_EQ(calls, 3);  // the cleared list is still walked to its end
  EXPECT_FALSE(events.HasEntry("e"));
  events.Post("e", std::any());
  EXPECT_EQ(calls, 3);
}

TEST(EventCombination, RemovingTakesTheLatestOfATwiceRegisteredListener) {
  EventCombination events;
  int calls = 0;
  EventCallback cb = [&](const std::any&) { ++calls; };
  events.Register("e", cb);
  events.Register("e", cb);
  events.Remove("e", cb);
  events.Post("e", std::any());
  EXPECT_EQ(calls, 1);
  events.Remove("e", cb);
  events.Post("e", std::any());  // an empty list is dropped on post
  EXPECT_FALSE(events.HasEntry("e"));
}

}  // namespace
