/*
 * Checks KivoLoading in two ways. The first test wires a label and a bar by hand and feeds
 * showProgress fixed values, so only the formatting counts. The second registers three
 * neighbouring scenes, opens the real loading scene at index 5 and steps frames until the
 * component has moved the game on to index 6.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "start/KivoLoading.h"
#include "start/StartScenes.h"
#include "tests/support/system/SystemFixture.h"

namespace {

class KivoLoadingTest : public SystemFixture {};

TEST_F(KivoLoadingTest, ShowsThePercentageAndTheBar) {
  struct Case {
    float progress;
    std::string label;
    float fill;
  };
  // Progress of 0.9 already counts as complete: 0.89 shows 89%, while 0.9 and 1.0 both show 100%
  // with a full bar. Fractions keep one decimal, as 0.675 gives 67.5%.
  const std::vector<Case> cases = {
      {0.0f, "游戏加载中...0%", 0.0f},      {0.45f, "游戏加载中...45%", 0.45f},
      {0.5f, "游戏加载中...50%", 0.5f},     {0.675f, "游戏加载中...67.5%", 0.675f},
      {0.89f, "游戏加载中...89%", 0.89f}, {0.125f, "游戏加载中...12.5%", 0.125f}, {0.9f, "游戏加载中...100%", 1.0f},
      {1.0f, "游戏加载中...100%", 1.0f},
  };
  auto& go = engine().createObject("loading");
  auto& loading = go.addComponent<KivoLoading>();
  auto& text = engine().createObject("text", &go.transform()).addComponent<engine::Text>();
  auto& bar = engine().createObject("bar", &go.transform()).addComponent<engine::Image>();
  loading.loadingText = &text;
  loading.loadingImage = &bar;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    loading.showProgress(c.progress);
    EXPECT_EQ(text.text, c.label);
    EXPECT_FLOAT_EQ(bar.fillAmount(), c.fill);
  }
}

// Whatever position the loading scene has, it loads the one after it.
TEST_F(KivoLoadingTest, LoadsTheNextSceneOfTheBuild) {
  auto& scenes = engine().scenes();
  scenes.addScene(5, "Scene-Loading", StartScenes::buildLoadingScene);
  scenes.addScene(6, "Six", [](engine::Engine& e) { e.createObject("six"); });
  scenes.addScene(7, "Seven", [](engine::Engine& e) { e.createObject("seven"); });
  std::vector<std::string> switches;
  scenes.addSceneChangedListener([&](int, const std::string& n) { switches.push_back(n); });
  scenes.setSimulatedLoadSeconds(0.5);
  scenes.loadScene(5);
  auto* loading = engine().findObjectOfType<KivoLoading>();
  ASSERT_NE(loading, nullptr);
  ASSERT_NE(loading->loadingText, nullptr);
  ASSERT_NE(loading->loadingImage, nullptr);
  std::vector<std::string> labels;
  // At most 30 frames of 0.1 s, or 3 s against a 0.5 s load, so a load that never ends fails the
  // checks instead of hanging.
  for (int i = 0; i < 30 && scenes.activeSceneIndex() == 5; ++i) {
    stepFrames(1, 0.1);
    if (auto* l = engine().findObjectOfType<KivoLoading>()) labels.push_back(l->loadingText->text);
  }
  EXPECT_EQ(switches, (std::vector<std::string>{"Scene-Loading", "Six"}));
  ASSERT_GE(labels.size(), 3u);
  EXPECT_EQ(labels.front(), "游戏加载中...0%");
  // One 0.1 s frame of a 0.5 s load is a fifth of the way to 0.9, hence 18%.
  EXPECT_EQ(labels[1], "游戏加载中...18%");
}

}  // namespace
