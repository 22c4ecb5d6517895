/*
 * Takes one object through creation, a single frame and destruction, collecting its callbacks in
 * one log to check their order.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

struct Recorder : engine::Behaviour {
  std::vector<std::string>* log;
  explicit Recorder(std::vector<std::string>* l) : log(l) {}
  void Awake() override { log->push_back("Awake"); }
  void OnEnable() override { log->push_back("OnEnable"); }
  void Start() override { log->push_back("Start"); }
  void Update() override { log->push_back("Update"); }
  void OnDisable() override { log->push_back("OnDisable"); }
  void OnDestroy() override { log->push_back("OnDestroy"); }
};

TEST(LifecycleSmoke, CreateStepDestroy) {
  engine::Engine e;
  std::vector<std::string> log;
  auto& go = e.createObject("a");
  go.addComponent<Recorder>(&log);
  e.step(0.1);
  // No frame is running, so this acts at once and both teardown entries precede the comparison. It
  // also matters because `log` is declared after the engine and dies first.
  e.destroy(&go);
  EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "OnDisable", "OnDestroy"}));
}

}  // namespace
