// Subsystems run inside a phase in the order of their declared slot, not in
// the order a program happened to use them first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/TouchInput.h"
#include "engine/net/ServicePump.h"

using namespace engine;

namespace {

std::vector<std::string>* g_log = nullptr;

template <FrameSlot Slot, char Name>
struct Recorder : EngineSubsystem {
  explicit Recorder(Engine&) {}
  FrameSlot frameSlot() const override { return Slot; }
  void onFrame(FramePhase phase) override {
    if (phase == FramePhase::Input) g_log->push_back(std::string(1, Name));
  }
};
using Early = Recorder<FrameSlot::Services, 'a'>;
using Middle = Recorder<FrameSlot::Touch, 'b'>;
using Late1 = Recorder<FrameSlot::Default, 'c'>;
using Late2 = Recorder<FrameSlot::Default, 'd'>;
// Made while a frame runs, from inside the early one's phase.
struct Spawner : EngineSubsystem {
  Engine& engine;
  explicit Spawner(Engine& e) : engine(e) {}
  FrameSlot frameSlot() const override { return FrameSlot::Touch; }
  void onFrame(FramePhase phase) override {
    if (phase != FramePhase::Input) return;
    g_log->push_back("s");
    engine.subsystem<Early>();
  }
};

TEST(FrameOrder, SlotsDecideTheOrderAndFirstUseOnlyBreaksTies) {
  std::vector<std::string> log;
  g_log = &log;
  Engine e;
  // Setup order deliberately the reverse of the slots.
  e.subsystem<Late2>();
  e.subsystem<Late1>();
  e.subsystem<Middle>();
  e.subsystem<Early>();
  e.step(1.0 / 60);
  e.step(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "d", "c", "a", "b", "d", "c"}));
  g_log = nullptr;
}

TEST(FrameOrder, ASubsystemMadeDuringAPhaseRunsOnceThenTakesItsSlot) {
  std::vector<std::string> log;
  g_log = &log;
  Engine e;
  e.subsystem<Spawner>();
  e.step(1.0 / 60);  // Early is made inside the phase and runs after the spawner
  e.step(1.0 / 60);  // from now on in its own slot, ahead of the spawner
  EXPECT_EQ(log, (std::vector<std::string>{"s", "a", "a", "s"}));
  g_log = nullptr;
}

TEST(FrameOrder, HostMessagesAndHttpAnswersComeBeforeTouchesWhateverTheSetupOrder) {
  Engine e;
  EXPECT_LT(e.subsystem<TouchInput>().frameSlot(), FrameSlot::Default);
  EXPECT_LT(e.subsystem<ServicePump>().frameSlot(), e.subsystem<TouchInput>().frameSlot());
}

}  // namespace
