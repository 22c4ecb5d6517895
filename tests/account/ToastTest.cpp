/*
 * Checks when a toast appears, how long it stays and where it sits among the panels, using frame
 * steps in place of real waiting.
 */
#include "bridge/CommonUtil.h"
#include "start/session/TextTip.h"
#include "tests/account/AccountFixture.h"

namespace {

class ToastTest : public AccountFixture {};

TEST_F(ToastTest, ShowsForOneSecondOfRealTimeWhateverTheTimeScale) {
  engine().clock().setTimeScale(0);
  CommonUtil::showToast("你好", false);
  EXPECT_EQ(toastText(), "你好");
  stepFrames(54, 1.0 / 60);  // 0.9 s
  EXPECT_TRUE(toastShown());
  stepFrames(12, 1.0 / 60);  // 1.1 s
  EXPECT_FALSE(toastShown());
}

TEST_F(ToastTest, ASecondToastReplacesTheFirstAndClosesOneSecondAfterIt) {
  CommonUtil::showToast("first", false);
  PanelToast* first = panels().find<PanelToast>();
  stepFrames(30);  // 0.5 s
  CommonUtil::showToast("second", false);
  EXPECT_EQ(panels().find<PanelToast>(), first) << "the showing toast is reused";
  EXPECT_EQ(toastText(), "second");
  EXPECT_EQ(panels().openPanels().size(), 1u);
  // Frame 66 lies past the first toast's 60-frame limit, so seeing "second" proves that the new
  // toast restarted the timer.
  stepFrames(36);  // 1.1 s after the first, 0.6 s after the second
  EXPECT_EQ(toastText(), "second");
  stepFrames(30);  // 1.1 s after the second
  EXPECT_FALSE(toastShown());
}

// The flag matters for this one text: without it the call shows nothing.
TEST_F(ToastTest, PassiveLogoutTextIsShownOnlyWhenForced) {
  CommonUtil::showToast(ConstValue::TextTip::logoutPassive, false);
  EXPECT_FALSE(toastShown());
  CommonUtil::showToast(ConstValue::TextTip::logoutPassive, true);
  EXPECT_EQ(toastText(), "登录失效，请重新登录");
  // Any other text is shown whatever the flag.
  CommonUtil::showToast("请重试", true);
  EXPECT_EQ(toastText(), "请重试");
}

TEST_F(ToastTest, StaysAboveAPanelOpenedAfterIt) {
  CommonUtil::showToast("on top", false);
  panels().open("PanelRealnameA");
  const auto& order = panels().root().transform().children();
  ASSERT_EQ(order.size(), 2u);
  // Later children are drawn over earlier ones, so the toast must be moved back to the end when a
  // panel opens after it.
  EXPECT_EQ(order.back()->gameObject().getComponent<PanelToast>(), panels().find<PanelToast>());
}

}  // namespace
