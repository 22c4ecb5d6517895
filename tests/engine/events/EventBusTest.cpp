#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/events/EventBus.h"

using namespace engine;

namespace {

enum class Ev { A = 0, B = 1, C = 2 };

struct Bus : ::testing::Test {
  Engine e;
  EventBus& bus = e.subsystem<EventBus>();
  std::vector<std::string> trace;
};

TEST_F(Bus, SendsIdAndArgumentsToHandlersInRegistrationOrder) {
  bus.add(Ev::A, [&](int id, const EventArgs& args) {
    trace.push_back("1:" + std::to_string(id) + ":" + std::any_cast<std::string>(args.at(0)));
  });
  bus.add(Ev::A, [&](int, const EventArgs& args) { trace.push_back("2:" + std::to_string(std::any_cast<int>(args.at(1)))); });
  bus.add(Ev::B, [&](int, const EventArgs&) { trace.push_back("B"); });
  bus.send(Ev::A, {std::string("x"), 7});
  bus.send(Ev::C);  // nobody listens
  EXPECT_EQ(trace, (std::vector<std::string>{"1:0:x", "2:7"}));
}

TEST_F(Bus, TheSameFunctionTwiceIsTwoRegistrationsRemovedOneByOne) {
  auto fn = [&](int, const EventArgs&) { trace.push_back("f"); };
  const auto t1 = bus.add(Ev::A, fn);
  const auto t2 = bus.add(Ev::A, fn);
  EXPECT_NE(t1, t2);
  bus.send(Ev::A);
  EXPECT_TRUE(bus.remove(t1));
  EXPECT_FALSE(bus.remove(t1));
  EXPECT_FALSE(bus.remove(0));
  bus.send(Ev::A);
  EXPECT_EQ(trace.size(), 3u);
  EXPECT_EQ(bus.handlerCount(Ev::A), 1u);
  EXPECT_TRUE(bus.remove(t2));
  EXPECT_EQ(bus.handlerCount(Ev::A), 0u);
}

// What a handler does to the bus while a send of A is running.
struct ReentryCase {
  const char* name;
  std::vector<std::string> firstSend, secondSend;
};

void PrintTo(const ReentryCase& c, std::ostream* os) { *os << c.name; }

class BusReentry : public Bus, public ::testing::WithParamInterface<ReentryCase> {
 protected:
  EventBus::Token first = 0, second = 0, third = 0;
  void install(const std::string& what) {
    first = bus.add(Ev::A, [this, what](int, const EventArgs&) {
      trace.push_back("first");
      if (what == "remove self") bus.remove(first);
      if (what == "remove later") bus.remove(third);
      if (what == "add" && !added) {
        added = true;
        bus.add(Ev::A, [this](int, const EventArgs&) { trace.push_back("added"); });
      }
      if (what == "send again") bus.send(Ev::B);
    });
    second = bus.add(Ev::A, [this](int, const EventArgs&) { trace.push_back("second"); });
    third = bus.add(Ev::A, [this](int, const EventArgs&) { trace.push_back("third"); });
    bus.add(Ev::B, [this](int, const EventArgs&) { trace.push_back("nested B"); });
  }
  bool added = false;
};

TEST_P(BusReentry, TakesEffectAsDocumented) {
  const ReentryCase& c = GetParam();
  install(c.name);
  bus.send(Ev::A);
  EXPECT_EQ(trace, c.firstSend);
  trace.clear();
  bus.send(Ev::A);
  EXPECT_EQ(trace, c.secondSend);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BusReentry,
    ::testing::Values(
        ReentryCase{"remove self", {"first", "second", "third"}, {"second", "third"}},
        ReentryCase{"remove later", {"first", "second"}, {"first", "second"}},
        ReentryCase{"add", {"first", "second", "third"}, {"first", "second", "third", "added"}},
        ReentryCase{"send again", {"first", "nested B", "second", "third"}, {"first", "nested B", "second", "third"}}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST(EventBusPerEngine, EachEngineHasItsOwnHandlers) {
  int calls = 0;
  {
    Engine a;
    a.subsystem<EventBus>().add(Ev::A, [&](int, const EventArgs&) { ++calls; });
  }
  Engine b;
  b.subsystem<EventBus>().send(Ev::A);
  EXPECT_EQ(calls, 0);
}

}  // namespace
