/*
 * Drives the reward panel from its opening to its close against scripted replies. A test opens the
 * panel on an offer, clicks its buttons, feeds in the server's answers and the host's video
 * results by hand, and steps frames to let time pass. It then reads the labels, the request bodies
 * and the count of close callbacks. Order matters throughout: an answer must follow the click that
 * sent its request, and a close is checked after one more frame.
 */
#include "tests/ads/AdFixture.h"

using engine::Json;
using engine::JsonObject;

namespace {

constexpr const char* kGetAd = "/advertisementfast/getadapk";
constexpr const char* kGetReward = "/rewardfast/getreward";

class PanelRewardTest : public AdFixture {};

TEST_F(PanelRewardTest, OpensWithTheOfferAndRunsTheNextVideoCountdown) {
  openPanelWith(250);
  PanelReward& p = *panel();
  EXPECT_EQ(label(p, "coin").text, "250");
  EXPECT_EQ(label(p, "coinTotal").text, "0");
  EXPECT_TRUE(p.bindObject("bg").activeSelf());
  EXPECT_FALSE(p.bindObject("simulator_bg").activeSelf());
  // Default wait of 5 s: 5, 4, 3, 2, 1 a second apart, then "another" works.
  std::vector<std::string> shown;
  // The label is read before each second is stepped, so pass 0 sees "5" and pass 4 sees "1".
  for (int s = 0; s < 5; ++s) {
    shown.push_back(label(p, "time").text);
    EXPECT_FALSE(button(p, "another").interactable);
    stepFrames(60, 1.0 / 60);
  }
  // Two frames past the fifth second, so the final "0" does not hang on 300 steps of 1/60 adding
  // up to exactly 5.
  stepFrames(2);
  shown.push_back(label(p, "time").text);
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  EXPECT_TRUE(button(p, "another").interactable);
  EXPECT_FALSE(p.bindObject("red").activeSelf());
}

TEST_F(PanelRewardTest, NextVideoWaitFromAdCd) {
  struct Case {
    const char* name;
    JsonObject extra;
    // The number the label must show; zero or less also means that "another" works without a wait.
    int seconds;
  } cases[] = {
      {"absent", JsonObject::object(), 5},
      {"\"0\"", {{"adCd", "0"}}, 0},
      {"\"abc\"", {{"adCd", "abc"}}, 0},
      {"\"-3\"", {{"adCd", "-3"}}, -3},
      {"\"+-3\"", {{"adCd", "+-3"}}, 0},
      {"\"+4\"", {{"adCd", "+4"}}, 4},
      {"\"--3\"", {{"adCd", "--3"}}, 0},
      {"number", {{"adCd", 7}}, 0},
      {"\"12\"", {{"adCd", "12"}}, 12},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so each starts from reset ad state and no open panel; the frame
    // lets the close finish before the next panel opens.
    KVAdUtil::resetForTests();
    panels().closeAll();
    stepFrames(1);
    openPanelWith(10, c.extra);
    PanelReward& p = *panel();
    // A value that is present but unusable counts as 0, not as the default 5: "abc", "+-3", "--3"
    // and the JSON number 7 all do. A negative one is shown as it came, "-3", without clamping.
    if (c.seconds <= 0) {
      stepFrames(2);
      EXPECT_TRUE(button(p, "another").interactable);
      EXPECT_EQ(label(p, "time").text, std::to_string(c.seconds));
    } else {
      EXPECT_EQ(label(p, "time").text, std::to_string(c.seconds));
      EXPECT_FALSE(button(p, "another").interactable);
    }
  }
}

TEST_F(PanelRewardTest, ClaimSettlesAndClosesWithOneCallback) {
  openPanelWith(250);
  button(*panel(), "claim").click();
  // Compared as text, so the order of the keys counts as well as their values.
  EXPECT_EQ(Json::dump(lastBody(kGetReward)),
            R"({"kivoGameConfig":{"deductTimes":true,"gameId":"8002","ecpm":120,"adUpId":"unit-7"},)"
            R"("kivoBonus":{"species":250,"lotteryTicket":0},"kivoGame":{"gameId":"8002"}})");
  answer({{"code", 200}});
  EXPECT_EQ(toastText(), "奖励已领取");
  stepFrames(1);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(PanelRewardTest, RefusedClaimKeepsThePanelAndBringsTheButtonsBackAfterFiveSeconds) {
  openPanelWith(250);
  PanelReward& p = *panel();
  button(p, "claim").click();
  EXPECT_FALSE(button(p, "claim").interactable);
  // The refusal's own "exp" text is what the toast shows; the panel stays and no callback runs.
  answer({{"code", 500}, {"exp", "今日次数已用完"}});
  EXPECT_EQ(toastText(), "今日次数已用完");
  EXPECT_EQ(panel(), &p);
  EXPECT_EQ(callbacks, 0);
  stepFrames(300, 1.0 / 60);
  EXPECT_TRUE(button(p, "claim").interactable);
}

TEST_F(PanelRewardTest, AnotherClaimsThenWatchesAFurtherVideoWithoutDeductingTimes) {
  openPanelWith(250, {{"adCd", "0"}});
  stepFrames(2);
  PanelReward& p = *panel();
  // "another" first claims the 250 on offer; once that is accepted, the sum moves from "coin" to
  // "coinTotal" and the next video is requested.
  button(p, "another").click();
  answer({{"code", 200}});
  EXPECT_EQ(label(p, "coin").text, "0");
  EXPECT_EQ(label(p, "coinTotal").text, "250");
  EXPECT_EQ(p.mPrivateData().mAdNum, 2);
  EXPECT_EQ(sentCount(kGetAd), 2);
  // A new unit id and, below, another ecpm and ranCode make it visible which video each field of
  // the last claim comes from.
  JsonObject next = adAnswer();
  next["advertisement"]["adUpId"] = "unit-8";
  answer(next);
  hostAnswers({{"failType", 0}, {"isClicked", false}, {"ecpm", 77}});
  EXPECT_EQ(lastBody("/rewardfast/showrewardapk")["kivoGameConfig"]["ranCode"], "rc-1");
  answer(rewardOffer(90, {{"ranCode", "panel-code"}}));
  EXPECT_EQ(label(p, "coin").text, "90");
  EXPECT_EQ(ads().mRanCode, "rc-1");  // the panel's reports leave it alone
  stepFrames(300, 1.0 / 60);
  button(p, "claim").click();
  const JsonObject cfg = lastBody(kGetReward)["kivoGameConfig"];
  // False here, where the first claim of a panel sends true: a further video does not use up one
  // of the day's times.
  EXPECT_EQ(cfg["deductTimes"], false);
  EXPECT_EQ(cfg["ecpm"], 120);  // the opening video's
  EXPECT_EQ(cfg["adUpId"], "unit-8");
}

TEST_F(PanelRewardTest, TheAdLayersLogLinesBeginWithItsTag) {
  openPanelWith(250, {{"adCd", "1"}});
  PanelReward& p = *panel();
  stepFrames(130);
  button(p, "another").click();
  answer({{"code", 200}});
  answer(adAnswer());
  hostAnswers({{"failType", 0}, {"isClicked", false}, {"failNum", 3}});
  int adLines = 0;
  for (const auto& e : log().sink().entries()) {
    // Lines of the ad layer are picked by their content, not by the tag, or a line missing the tag
    // would slip through unchecked.
    const bool adLayer = e.text.find("KVAdUtil") != std::string::npos || e.text.find("PanelReward") != std::string::npos ||
                         e.text.find("getReward Failed") != std::string::npos;
    if (!adLayer) continue;
    ++adLines;
    EXPECT_EQ(e.text.rfind("kivo_ad", 0), 0u) << e.text;
  }
  // Without a minimum, the loop would also pass on a log with no such lines.
  EXPECT_GT(adLines, 5);
}

TEST_F(PanelRewardTest, ClaimOfNothingStartsAFurtherVideo) {
  openPanelWith(0);
  button(*panel(), "claim").click();
  // With 0 coins there is nothing to claim, so the click goes straight to a video; the second ad
  // request follows the opening video's.
  EXPECT_EQ(sentCount(kGetReward), 0);
  EXPECT_EQ(sentCount(kGetAd), 2);
  EXPECT_EQ(panel()->mPrivateData().mAdNum, 2);
}

TEST_F(PanelRewardTest, CloseClaimsAndClosesEvenWhenRefused) {
  openPanelWith(250);
  button(*panel(), "close").click();
  // On this path the refusal is logged, not toasted, and the panel still closes.
  answer({{"code", 500}, {"exp", "x"}});
  EXPECT_TRUE(log().contains("getReward Failed>>"));
  EXPECT_EQ(toastText(), "");
  stepFrames(1);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(PanelRewardTest, HostReportingThreeFailuresClosesThePanel) {
  openPanelWith(0);
  button(*panel(), "claim").click();
  answer(adAnswer());
  // The failNum of 3 is what closes the panel; the next test reports a failure without it and the
  // panel stays.
  hostAnswers({{"failType", 1}, {"failNum", 3}, {"isClicked", false}});
  stepFrames(1);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(sentCount("/advertisementfast/recordadfailure"), 1);
}

TEST_F(PanelRewardTest, FailedFurtherVideoLeavesThePanelOpen) {
  openPanelWith(0);
  PanelReward* p = panel();
  button(*p, "claim").click();
  answer(adAnswer());
  hostAnswers({{"failType", 2}, {"isClicked", false}});
  EXPECT_EQ(panel(), p);
  EXPECT_EQ(sentCount("/rewardfast/showrewardapk"), 1);  // only the opening video's
}

TEST_F(PanelRewardTest, AnswersAfterThePanelClosedAreIgnored) {
  openPanelWith(0);
  button(*panel(), "claim").click();  // a further video is requested
  // Closes while the ad request is still unanswered. The late answer must neither start a video
  // nor run the callback a second time.
  panel()->onClose(false);
  stepFrames(1);
  ASSERT_EQ(callbacks, 1);
  answer(adAnswer());
  EXPECT_TRUE(host().messagesFromGame().size() == 1);  // no play message for the closed panel
  EXPECT_TRUE(log().contains("after the panel closed"));
  EXPECT_EQ(callbacks, 1);
}

TEST_F(PanelRewardTest, ReopeningTheOpenPanelKeepsOneCountdown) {
  openPanelWith(10);
  PanelReward* first = panel();
  auto data = std::make_shared<PanelRewardData>();
  data->mCurSpecies = 33;
  data->mNextCdSec = 3;
  // Opening again reuses the panel with new data. Were the first 5 s countdown still running
  // beside the new one, the labels would not step 3, 2, 1, 0 a second apart.
  panels().open<PanelReward>(data, true);
  EXPECT_EQ(panel(), first);
  EXPECT_EQ(label(*first, "coin").text, "33");
  std::vector<std::string> shown;
  for (int s = 0; s < 3; ++s) {
    shown.push_back(label(*first, "time").text);
    stepFrames(60, 1.0 / 60);
  }
  stepFrames(2);
  shown.push_back(label(*first, "time").text);
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
}

TEST_F(PanelRewardTest, EmulatorVariantHasOneClaimButton) {
  openPanelWith(40, {{"moniqi", true}});
  PanelReward& p = *panel();
  EXPECT_FALSE(p.bindObject("bg").activeSelf());
  EXPECT_TRUE(p.bindObject("simulator_bg").activeSelf());
  button(p, "simulator_claim").click();
  // The single button claims the same way as the normal variant's, with the offered 40 as species.
  EXPECT_EQ(lastBody(kGetReward)["kivoBonus"]["species"], 40);
  answer({{"code", 200}});
  stepFrames(1);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(callbacks, 1);
}

}  // namespace
