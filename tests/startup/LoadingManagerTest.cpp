/*
 * Drives the loading view from request to scene switch and beyond, in frames of 0.05 s. SetUp
 * registers two scenes and a listener that notes each switch and its game time; the tests call
 * ExecuteLoading, step frames through runUntilSwitch and compare what was noted. They cover the
 * view's timing, its fades, the order of the begin and end actions, the progress bar, and the path
 * taken when no view exists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "start/GameInstance.h"
#include "start/LoadingManager.h"
#include "start/LoadingManagerExtension.h"
#include "tests/support/system/SystemFixture.h"

namespace {

constexpr double kDt = 0.05;

class LoadingManagerTest : public SystemFixture {
 protected:
  // The listener also hears the load of scene 0, so the list is cleared afterwards and starts
  // empty for the test. switchedAt keeps that earlier time, which is why emptiness of the list,
  // not switchedAt, tells whether a switch happened.
  void SetUp() override {
    engine().scenes().addScene(0, "Scene-Here", [](engine::Engine& e) { e.createObject("here"); });
    engine().scenes().addScene(1, "Scene-Dev", [](engine::Engine& e) { e.createObject("there"); });
    engine().scenes().addSceneChangedListener([this](int, const std::string& name) {
      switches.push_back(name);
      switchedAt = engine().clock().time();
    });
    engine().scenes().loadScene(0);
    switches.clear();
  }

  // Steps until the scene switch and returns the game time it happened at (or -1).
  double runUntilSwitch(int maxFrames = 200) {
    // Returns without stepping if a switch is already noted, so clear the list before a second
    // run. The default 200 frames cover 10 s of game time.
    for (int i = 0; i < maxFrames && switches.empty(); ++i) stepFrames(1, kDt);
    return switches.empty() ? -1 : switchedAt;
  }

  std::vector<std::string> switches;
  double switchedAt = -1;
};

// The view stays up for at least about one second from the start of the load.
TEST_F(LoadingManagerTest, MinimumTimeOnScreen) {
  struct Case {
    double loadSeconds;
    double expectedUp;  // seconds from the begin action to the switch
  };
  // A 0.3 s load is stretched to the one-second minimum; a 1.5 s load outlasts it and sets the
  // time itself.
  for (const Case c : {Case{0.3, 1.0}, Case{1.5, 1.5}}) {
    SCOPED_TRACE(c.loadSeconds);
    switches.clear();
    // The second pass starts in Scene-Dev, where the first one ended, so go back to scene 0 and
    // then drop the switch this causes.
    engine().scenes().loadScene(0);
    switches.clear();
    if (!LoadingManager::Instance()) LoadingManager::create(engine());
    engine().scenes().setSimulatedLoadSeconds(c.loadSeconds);
    double begunAt = -1;
    float alphaAtBegin = -1;
    LoadingManager* view = LoadingManagerExtension::ExecuteLoading(
        "Scene-Dev",
        [&] {
          begunAt = engine().clock().time();
          // Sampled inside the action, because the view's alpha has moved on by the time the
          // switch is seen.
          alphaAtBegin = LoadingManager::Instance()->_CanvasGroup->alpha;
        },
        nullptr, "");
    ASSERT_NE(view, nullptr);
    const double at = runUntilSwitch();
    ASSERT_GE(begunAt, 0);
    EXPECT_FLOAT_EQ(alphaAtBegin, 1.0f);  // the begin action waits for a fully opaque view
    EXPECT_EQ(switches, std::vector<std::string>{"Scene-Dev"});
    // Within a frame or two of the expected time, never earlier.
    EXPECT_GE(at - begunAt, c.expectedUp - 1e-6);
    // With the 0.3 s load the switch must fall between 1.0 and 1.1 s after the begin action; 1e-6
    // absorbs rounding.
    EXPECT_LE(at - begunAt, c.expectedUp + 2 * kDt + 1e-6);
  }
}

TEST_F(LoadingManagerTest, FadesOutAfterTheSwitchThenEndsAndHides) {
  LoadingManager& view = LoadingManager::create(engine());
  std::vector<std::string> calls;
  view.progressImg->setFillAmount(1);
  LoadingManagerExtension::ExecuteLoading(
      "Scene-Dev", [&] { calls.push_back("begin"); },
      [&] {
        // Recording the active scene's name proves that the end action runs after the switch, not
        // just after the begin action.
        calls.push_back("end:" + engine().scenes().activeSceneName());
        EXPECT_LE(LoadingManager::Instance()->_CanvasGroup->alpha, 0.0f);
      },
      "载入");
  EXPECT_TRUE(view._CanvasGroup->gameObject().activeSelf());
  // No frame has run yet: the view is active at once but still transparent, and the fade-in needs
  // the frames that follow.
  EXPECT_EQ(view._CanvasGroup->alpha, 0.0f);
  ASSERT_GE(runUntilSwitch(), 0);
  // The manager is kept across the switch and finishes its routine in the new scene.
  ASSERT_EQ(LoadingManager::Instance(), &view);
  EXPECT_TRUE(view._CanvasGroup->gameObject().activeSelf());
  for (int i = 0; i < 40 && view.isLoading(); ++i) stepFrames(1, kDt);
  EXPECT_FALSE(view.isLoading());
  EXPECT_EQ(calls, (std::vector<std::string>{"begin", "end:Scene-Dev"}));
  EXPECT_FALSE(view._CanvasGroup->gameObject().activeSelf());
  // The begin action is used once; the end action stays registered.
  EXPECT_FALSE(view._OnBeginLoading);
  EXPECT_TRUE(view._OnEndLoading);
}

// No manager is created and no frame is stepped, so everything expected here must happen inside
// the ExecuteLoading call itself.
TEST_F(LoadingManagerTest, WithoutAViewTheSceneChangesAtOnceAndBothActionsRun) {
  std::vector<std::string> calls;
  LoadingManager* view = LoadingManagerExtension::ExecuteLoading(
      "Scene-Dev", [&] { calls.push_back("begin"); }, [&] { calls.push_back("end"); }, "");
  EXPECT_EQ(view, nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"begin", "end"}));
  EXPECT_EQ(engine().scenes().activeSceneName(), "Scene-Dev");
}

TEST_F(LoadingManagerTest, GameInstanceMovesOnWhenItStarts) {
  LoadingManager::create(engine());
  // The scene id is set after the component is added but before the first frame, in time for its
  // start.
  engine().createObject("GameInstance").addComponent<GameInstance>().sceneID = SceneEnums::SceneID::SceneDev;
  EXPECT_GE(runUntilSwitch(), 0);
  EXPECT_EQ(switches, std::vector<std::string>{"Scene-Dev"});
}

TEST_F(LoadingManagerTest, ProgressBarFollowsTheLoad) {
  LoadingManager& view = LoadingManager::create(engine());
  engine().scenes().setSimulatedLoadSeconds(1.0);
  LoadingManagerExtension::ExecuteLoading(nullptr, std::string("Scene-Dev"));
  std::vector<float> fills;
  for (int i = 0; i < 60 && switches.empty(); ++i) {
    stepFrames(1, kDt);
    fills.push_back(view.progressImg->fillAmount());
  }
  ASSERT_FALSE(switches.empty());
  // Equal neighbours pass, so the bar may pause but must not move back.
  EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
  EXPECT_GT(fills.back(), 0.8f);
}

}  // namespace
