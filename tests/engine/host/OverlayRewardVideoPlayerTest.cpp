#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/host/OverlayRewardVideoPlayer.h"
#include "engine/host/ScriptedRewardVideoPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

using engine::JsonObject;

struct OverlayCase {
  bool click;
  bool expectClicked;
};

void PrintTo(const OverlayCase& c, std::ostream* os) {
  *os << (c.click ? "clicked" : "not clicked") << ", reports " << (c.expectClicked ? "a click" : "no click");
}

class OverlayRewardVideoPlayerTest : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(OverlayRewardVideoPlayerTest, ShowsTheVideoUntilItEndsAndReportsAClick) {
  engine::Engine e;
  auto inner = std::make_shared<engine::ScriptedRewardVideoPlayer>(
      3.0, JsonObject{{"failType", 0}, {"isClicked", false}, {"ecpm", 10}});
  engine::OverlayRewardVideoPlayer player(e, inner);
  std::optional<JsonObject> outcome;
  player.play(JsonObject::object(), 100.0, [&](const JsonObject& o) { outcome = o; });
  ASSERT_NE(player.overlay(), nullptr);
  EXPECT_EQ(player.overlay()->findChild("countdown")->getComponent<engine::Text>()->text, "3 秒");
  player.update(101.2);
  EXPECT_EQ(player.overlay()->findChild("countdown")->getComponent<engine::Text>()->text, "2 秒");
  if (GetParam().click) player.overlay()->findChild("adArea")->getComponent<engine::Button>()->click();
  player.update(103.0);
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ((*outcome)["isClicked"], GetParam().expectClicked);
  EXPECT_EQ((*outcome)["ecpm"], 10);
  e.step(1.0 / 60);
  EXPECT_EQ(e.findObject("RewardVideoOverlay"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Clicks, OverlayRewardVideoPlayerTest,
                         ::testing::Values(OverlayCase{false, false}, OverlayCase{true, true}),
                         [](const auto& info) { return std::string(info.param.click ? "Clicked" : "NotClicked"); });

}  // namespace
