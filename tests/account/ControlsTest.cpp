/*
 * Presses the small stand-alone buttons on a screen built from JSON in the test, with no layout
 * file needed. Each test names a behaviour, gets the finished button from buttonWith, clicks it
 * and looks at the effect. The delay tests move time by stepping frames of 1/60 s, so their waits
 * are frame counts.
 */
#include "account/Backhomebtn.h"
#include "account/DelayBtn.h"
#include "account/LogoutBtn.h"
#include "account/PanelRealnameA.h"
#include "engine/ui/LayoutLoader.h"
#include "start/StartScreen.h"
#include "start/session/DeviceKeys.h"
#include "start/session/GlobalData.h"
#include "tests/account/AccountFixture.h"

namespace {

using nlohmann::json;

class ControlsTest : public AccountFixture {
 protected:
  // A screen with one button carrying the named behaviour.
  engine::Button& buttonWith(const char* behaviour, json props = nullptr) {
    json btn = {{"name", "btn"}, {"kind", "button"}, {"behaviours", {behaviour}}};
    // Without props the key is left out entirely, so the behaviour falls back on its own default.
    if (!props.is_null()) btn["props"] = props;
    json doc = {{"kind", "panel"}, {"children", {btn}}};
    engine::GameObject& root = engine().subsystem<engine::LayoutLoader>().buildFrom(doc, "Screen.json");
    return *root.findChild("btn")->getComponent<engine::Button>();
  }
};

TEST_F(ControlsTest, DelayBtnBlocksFurtherPressesForItsDelayOnly) {
  engine().clock().setTimeScale(0);  // the delay runs in real time
  engine::Button& b = buttonWith("DelayBtn", {{"delayTime", 2}});
  int presses = 0;
  b.addListener([&] { ++presses; });
  stepFrames(1);

  // click returns whether the press was taken, which is how a blocked press shows below.
  EXPECT_TRUE(b.click());
  EXPECT_EQ(presses, 1) << "the press itself reaches the other handlers";
  EXPECT_FALSE(b.isInteractable());
  stepFrames(60);  // 1 s
  EXPECT_FALSE(b.click());
  EXPECT_EQ(presses, 1);
  // 60 + 66 = 126 frames, six more than the 120 that make up the 2 s delay.
  stepFrames(66);  // 2.1 s after the press
  EXPECT_TRUE(b.isInteractable());
  EXPECT_TRUE(b.click());
  EXPECT_EQ(presses, 2);
}

TEST_F(ControlsTest, DelayBtnDefaultsToThreeSecondsAndSurvivesBeingHidden) {
  engine::Button& b = buttonWith("DelayBtn");
  stepFrames(1);
  b.click();
  b.gameObject().setActive(false);
  // 240 frames are 4 s, past the default of 3 s, all of them spent hidden.
  stepFrames(60 * 4);
  b.gameObject().setActive(true);
  EXPECT_TRUE(b.isInteractable()) << "a delay that ran out while hidden ends when shown again";

  b.click();
  // 2 s of the 3 s are used up, so hiding and showing must neither end the delay nor restart it.
  // The 66 frames that follow bring the total to 3.1 s.
  stepFrames(60 * 2);
  b.gameObject().setActive(false);
  b.gameObject().setActive(true);
  EXPECT_FALSE(b.isInteractable());
  stepFrames(66);
  EXPECT_TRUE(b.isInteractable());
}

TEST_F(ControlsTest, BackAndLogoutButtonsOnlyBringTheStartScreenBack) {
  engine::GameObject& homeObject = engine().createObject("KivoHome");
  StartScreen::current().setObject(&homeObject);
  // The stored account and the user are filled in first, so that a button that logged the player
  // out would be noticed.
  DeviceKeys::writeAccountPwd("13800000000", "secret1");
  GlobalData::UserInfo.onlyId = "u1";
  GlobalData::UserInfo.userName = "13800000000";

  for (const char* behaviour : {"Backhomebtn", "LogoutBtn"}) {
    // Hidden again for each behaviour; otherwise the second would pass on the first one's result.
    homeObject.setActive(false);
    engine::Button& b = buttonWith(behaviour);
    ASSERT_TRUE(b.click()) << behaviour;
    EXPECT_TRUE(homeObject.activeSelf()) << behaviour;
    EXPECT_EQ(DeviceKeys::readAccountPwd(), R"({"mIntentPhone":"13800000000","mIntentPwd":"secret1"})");
    EXPECT_EQ(GlobalData::UserInfo.onlyId, std::optional<std::string>("u1"));
    EXPECT_EQ(GlobalData::UserInfo.userName, "13800000000");
    EXPECT_FALSE(GlobalData::backToLogin);
    EXPECT_EQ(transport().requests().size(), 0u);
  }
}

TEST_F(ControlsTest, RealnameButtonOpensTheVerifiedNamePanel) {
  engine::Button& b = buttonWith("RealnameButton");
  b.click();
  EXPECT_TRUE(panels().isOpen(PanelRealnameA::Name));
}

}  // namespace
