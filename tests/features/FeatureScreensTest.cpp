// The boost and mission screens of the real game scene, driven by touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/events/MissionManagerExtension.h"
#include "features/MissionManager.h"
#include "features/MissionItems.h"
#include "features/SpeedUpManager.h"
#include "engine/locale/ILocale.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/UIMissionManager.h"
#include "tests/game/reward/RewardFixture.h"

// Runs the boost and mission dialogs of the started scene by pressing named buttons, then reads
// what is active, what the labels say and what the managers hold. Tests set PlayerData before
// StartRecorded, so that the scene comes up with that level or balance. Shown answers whether an
// object is visible, and VisibleTexts collects labels from a dialog that a test has already found
// open. TouchTopClaim presses the claim button by its position, because that button has to be
// looked up inside one particular mission row.
class FeatureScreens : public RewardFixture {
 protected:
  // A press and release on the claim button of the top row, where a completed quest moves.
  void TouchTopClaim() {
    auto* view = UIMissionManager::InstanceIn(engine());
    // A failed ASSERT here returns from this helper only; the calling test goes on.
    ASSERT_FALSE(view->_DailyMissionItems.empty());
    // The search starts at the first row's object, so the press lands on that row's claim button
    // and not on another row's.
    engine::GameObject* claim = engine::ViewFind::Object(view->_DailyMissionItems.front()->gameObject(), "btnClaim");
    ASSERT_NE(claim, nullptr);
    const engine::Vec3 c = claim->transform().position();
    // The touch input takes screen points, so the button's canvas position is converted first.
    const engine::Vec2 at = engine::Letterbox::canvasToScreen({c.x, c.y});
    engine().subsystem<engine::TouchInput>().press(at);
    engine().subsystem<engine::TouchInput>().release(at);
    stepFrames(3);
  }
  bool Shown(const std::string& name) {
    // A name that is not found counts as not shown, the same as an inactive object or one under an
    // inactive parent.
    engine::GameObject* g = Find(name);
    return g && g->activeInHierarchy();
  }
  // The texts a player sees on a dialog.
  std::vector<std::string> VisibleTexts(const std::string& dialog) {
    std::vector<engine::Text*> texts;
    // The dialog is used without a null check, so callers first assert that it is shown.
    Find(dialog)->getComponentsInChildren(texts, true);
    std::vector<std::string> shown;
    for (engine::Text* t : texts)
      if (t->gameObject().activeInHierarchy() && !t->text.empty()) shown.push_back(t->text);
    return shown;
  }
};

TEST_F(FeatureScreens, SpeedUpSaysFreeOnceAndMoreCashShowsItsLengthAsATime) {
  engine().setService<engine::ILocale>(locale);
  StartRecorded();
  struct Case {
    const char* language;
    const char* free;
  } cases[] = {{"en", "Free"}, {"zh-CN", "免费"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    ASSERT_TRUE(locale->setLanguage(c.language));
    // The language table is checked first, so a wrong translation fails here and not as a missing
    // caption below.
    ASSERT_EQ(ApplicationLanguage::Text_label_free, c.free);
    Touch("btnSpeedUp");
    ASSERT_TRUE(Shown("UISpeedUpManagerHud"));
    const auto speedUp = VisibleTexts("UISpeedUpManagerHud");
    // Zero would mean that the caption is missing, two that another label of the dialog repeats
    // it.
    EXPECT_EQ(std::count(speedUp.begin(), speedUp.end(), c.free), 1) << "the free button's own caption";
    EXPECT_EQ(ButtonNamed("btnFree")->gameObject().findChild("Text")->getComponent<engine::Text>()->text, c.free);
    // Each dialog is closed before the next opens, so the second language starts from the same
    // screen as the first.
    Touch("btnCloseSpeedUp");

    Touch("btnMoreCash");
    ASSERT_TRUE(Shown("UIMoreCashHud"));
    const auto moreCash = VisibleTexts("UIMoreCashHud");
    // The boost lasts 900 seconds, and 900 / 60 gives 15:00; the loop below makes sure that the
    // raw number appears in no visible text.
    EXPECT_EQ(std::count(moreCash.begin(), moreCash.end(), "15:00"), 1);
    for (const std::string& t : moreCash) EXPECT_EQ(t.find("900"), std::string::npos) << t;
    Touch("btnCloseMoreCash");
  }
}

TEST_F(FeatureScreens, AMissionIsClaimedThroughItsRowAndItsRewardShowsOnTheScreen) {
  PlayerData::Level = 3;
  StartRecorded();
  Touch("btnMissions");
  ASSERT_TRUE(Shown("UIMissionManagerHud"));
  // The open dialog keeps touches off the grid; the end of the test checks that closing it gives
  // them back.
  EXPECT_FALSE(grid()._IsTouchReady);
  EXPECT_FALSE(Shown("outOfDailyQuest"));
  EXPECT_FALSE(Shown("missionNew"));
  // Grey (red and blue alike) until the quest is complete, coloured after.
  auto topClaimIsGrey = [&] {
    // The front row is looked up again on each call, since the order of the rows can change when a
    // quest is completed.
    const engine::Color c = UIMissionManager::InstanceIn(engine())->_DailyMissionItems.front()->_ClaimImage->color;
    return std::abs(c.r - c.b) < 0.1f;
  };
  ASSERT_NE(UIMissionManager::InstanceIn(engine())->_DailyMissionItems.front()->_ClaimImage, nullptr);
  EXPECT_TRUE(topClaimIsGrey());
  // A claim before the target only shows why.
  TouchTopClaim();
  EXPECT_EQ(Banner(), ApplicationLanguage::Text_description_mission_not_complete);
  // The target comes from the manager, so the test keeps working when the table's number changes.
  const int target = MissionManager::InstanceIn(engine())->GetQuantityTarget(MissionEnums::MissionId::TapOnBox);
  for (int i = 0; i < target; ++i) MissionManagerExtension::PostMissionEvent(this, MissionEnums::MissionId::TapOnBox);
  stepFrames(2);
  EXPECT_TRUE(Shown("missionNew"));
  EXPECT_TRUE(Shown("missionGlow"));
  EXPECT_FALSE(topClaimIsGrey());
  // The next press goes to the front row, so this must be the quest that was just completed.
  EXPECT_EQ(UIMissionManager::InstanceIn(engine())->_DailyMissionItems.front()->_MissionId,
            MissionEnums::MissionId::TapOnBox);
  TouchTopClaim();
  EXPECT_GT(SpeedUpManager::InstanceIn(engine())->Remaining(), 0);  // the quest's speed-up reward
  EXPECT_EQ(PlayerData::GetMissionLevel(MissionEnums::MissionId::TapOnBox), 1);
  // The mark goes out with the claim, as no other completed mission is waiting.
  EXPECT_FALSE(Shown("missionNew"));
  Touch("btnCloseMissions");
  EXPECT_FALSE(Shown("UIMissionManagerHud"));
  EXPECT_TRUE(grid()._IsTouchReady);
  // While the speed-up runs, its time display stands in place of the plain icon.
  EXPECT_TRUE(Shown("speedUpTimeHub"));
  EXPECT_FALSE(Shown("speedUpIcon"));
}

TEST_F(FeatureScreens, BelowLevel3TheMissionButtonSaysWhichLevelIsNeeded) {
  // Level 2 is the last one that is refused; the test above opens the same dialog at level 3.
  PlayerData::Level = 2;
  StartRecorded();
  Touch("btnMissions");
  EXPECT_FALSE(Shown("UIMissionManagerHud"));
  EXPECT_NE(Banner().find("3"), std::string::npos);
}

TEST_F(FeatureScreens, SpeedUpAndMoreCashAreBoughtFromTheirDialogs) {
  // Two diamonds are one short of the price, so the paid button must refuse and leave the balance
  // alone.
  PlayerData::Diamonds = 2;
  StartRecorded();
  Touch("btnSpeedUp");
  ASSERT_TRUE(Shown("UISpeedUpManagerHud"));
  Touch("btnDiamonds");  // 3 diamonds needed
  EXPECT_EQ(Banner(), ApplicationLanguage::Text_description_not_enough_diamonds);
  EXPECT_EQ(PlayerData::Diamonds, 2);
  Touch("btnFree");  // the video completes inside the press
  // Exactly 150 seconds come from the video alone, which also shows that the refused diamond press
  // added no time.
  EXPECT_EQ(SpeedUpManager::InstanceIn(engine())->Remaining(), 150);
  Touch("btnCloseSpeedUp");
  EXPECT_FALSE(Shown("UISpeedUpManagerHud"));
  EXPECT_TRUE(Shown("speedUpTimeHub"));

  Touch("btnMoreCash");
  ASSERT_TRUE(Shown("UIMoreCashHud"));
  Touch("btnWatchAds");
  EXPECT_TRUE(Shown("moreCashTimeHub"));
  EXPECT_FALSE(ButtonNamed("btnWatchAds")->interactable);  // 900 s left: no second video
  Touch("btnCloseMoreCash");
  EXPECT_FALSE(Shown("UIMoreCashHud"));
}
