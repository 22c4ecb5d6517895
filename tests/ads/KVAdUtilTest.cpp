/*
 * Follows the rewarded-video controller from the start of a sequence to its callback, through
 * refusals, broken transfers, failed videos and missing fields. The callback count shows whether a
 * sequence ended exactly once, and the sent paths show how far it got. An accepted start closes a
 * three-second gate, so tests that start again either step past it or call resetForTests.
 */
#include "tests/ads/AdFixture.h"

#include "start/session/GlobalData.h"

using engine::Json;
using engine::JsonObject;

namespace {

constexpr const char* kGetAd = "/advertisementfast/getadapk";
constexpr const char* kShowReward = "/rewardfast/showrewardapk";
constexpr const char* kFailure = "/advertisementfast/recordadfailure";

class KVAdUtilTest : public AdFixture {};

TEST_F(KVAdUtilTest, StartsWithinThreeRealSecondsAreDroppedWithoutTheirCallback) {
  engine().clock().setTimeScale(0);  // the gate follows real time
  int second = 0;
  ads().showRewardAd([this] { ++callbacks; });
  stepFrames(60, 1.0 / 60);
  // Dropped outright, not queued: its callback does not run when the first sequence ends.
  ads().showRewardAd([&] { ++second; });
  EXPECT_EQ(sentCount(kGetAd), 1);
  failTransfer();  // the first sequence ends: its callback runs once
  EXPECT_EQ(callbacks, 1);
  // 60 + 120 frames make 180, exactly 3 s from the accepted start. The dropped attempt in between
  // did not extend the wait.
  stepFrames(120, 1.0 / 60);  // 3 s after the first start
  ads().showRewardAd([&] { ++second; });
  EXPECT_EQ(sentCount(kGetAd), 2);
  EXPECT_EQ(second, 0);
}

TEST_F(KVAdUtilTest, ReviewModeCallsBackInsideTheCallAndStillClosesTheGate) {
  // In this mode the callback runs without any request being sent, yet the next start is still
  // held back.
  GlobalData::isExamine = true;
  ads().showRewardAd([this] { ++callbacks; });
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(ads().mCanShowAd);
  ads().showRewardAd([this] { ++callbacks; });
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(transport().requests().empty());
  // One frame more than 3 s, so rounding in the summed frame times cannot leave the gate closed.
  stepFrames(181, 1.0 / 60);
  EXPECT_TRUE(ads().mCanShowAd);
}

TEST_F(KVAdUtilTest, RestrictionCheck) {
  // Restricted means the ad time is not before the system time; equal times still count, with a
  // wait of zero. The wait is the difference, with days in front: 51 hours read 2.03:00:00. An
  // empty time on either side lifts the restriction, while an unreadable system time acts as
  // 0001-01-01, which leaves two days in the last row.
  struct Case {
    const char* sys;
    const char* ad;
    bool restricted;
    const char* toast;  // "" when none
  } cases[] = {
      {"2026-01-01 10:00:00", "2026-01-01 10:00:00", true, "广告请求频繁，请00:00:00后重试"},
      {"2026-01-01 10:00:00", "2026-01-01 10:01:30", true, "广告请求频繁，请00:01:30后重试"},
      {"2026-01-01 10:00:00", "2026-01-03 13:00:00", true, "广告请求频繁，请2.03:00:00后重试"},
      {"2026-01-01 10:00:00", "2026-01-01T10:00:01.5", true, "广告请求频繁，请00:00:01.5000000后重试"},
      {"2026-01-01 10:00:00", "2026-01-01 09:59:59", false, ""},
      {"2026-01-01 10:00:00", "", false, ""},
      {"", "2026-01-01 10:00:00", false, ""},
      {"not a date", "0001-01-03 00:00:00", true, "广告请求频繁，请2.00:00:00后重试"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sys) + " / " + c.ad);
    // Removes the previous row's toast, which would otherwise be read as this row's result.
    panels().closeAll();
    stepFrames(1);
    EXPECT_EQ(ads().compareIsRestrictAd(c.sys, c.ad, true), c.restricted);
    EXPECT_EQ(toastText(), c.toast);
    // The last argument does not affect the verdict.
    EXPECT_EQ(ads().compareIsRestrictAd(c.sys, c.ad, false), c.restricted);
  }
}

TEST_F(KVAdUtilTest, RestrictedAdEndsTheSequenceWithTheToast) {
  ads().showRewardAd([this] { ++callbacks; });
  answer(adAnswer("2026-01-01 10:00:00", "2026-01-01 10:01:30"));
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(toastText(), "广告请求频繁，请00:01:30后重试");
  // The sequence ends before the player is asked for anything.
  EXPECT_TRUE(played().empty());
}

TEST_F(KVAdUtilTest, PlayMessageAndShowReportCarryTheSequencesValues) {
  // A leftover code from an earlier sequence must be wiped at the start, or the show report below
  // would send it.
  ads().mRanCode = "stale";
  ads().showRewardAd([this] { ++callbacks; });
  EXPECT_EQ(ads().mRanCode, "");
  answer(adAnswer());
  ASSERT_EQ(host().messagesFromGame().size(), 1u);
  // Compared as text, so key order counts. adId and downTime come from adUpId and cdSecond in the
  // ad answer.
  EXPECT_EQ(host().messagesFromGame()[0], R"({"methed":"showRewardAd","adId":"unit-7","adSpaceId":"1234","downTime":15})");
  hostAnswers({{"failType", 0}, {"isClicked", true}});  // no "ecpm"
  const JsonObject cfg = lastBody(kShowReward)["kivoGameConfig"];
  // A missing "ecpm" is reported as 0, and the code is still empty because the server issues it in
  // the reply to this report.
  EXPECT_EQ(Json::dump(cfg), R"({"isClicked":true,"gameId":"8002","ecpm":0,"ranCode":"","adUpId":"unit-7"})");
}

TEST_F(KVAdUtilTest, AdAnswerLackingWhatAVideoNeedsEndsLikeARefusal) {
  for (const char* key : {"SysDate", "adUpId", "cdSecond"}) {
    SCOPED_TRACE(key);
    // Without the reset, the gate closed by the previous case would drop this start.
    KVAdUtil::resetForTests();
    callbacks = 0;
    JsonObject a = adAnswer();
    a["advertisement"].erase(key);
    ads().showRewardAd([this] { ++callbacks; });
    answer(a);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(host().messagesFromGame().empty());
    EXPECT_TRUE(log().contains("lacks"));
  }
}

TEST_F(KVAdUtilTest, RefusedOrFailedRequestsEndSilently) {
  ads().showRewardAd([this] { ++callbacks; });
  answer({{"code", 500}, {"exp", "服务繁忙"}});
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(toastText(), "");

  stepFrames(181, 1.0 / 60);
  ads().showRewardAd([this] { ++callbacks; });
  answer(adAnswer());
  hostAnswers({{"failType", 0}, {"isClicked", false}, {"ecpm", 5}});
  // Breaks the show report, the second request of the sequence; the callback still runs, with no
  // toast.
  failTransfer();
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(toastText(), "");
  EXPECT_EQ(panel(), nullptr);
}

TEST_F(KVAdUtilTest, ShowReportWithoutARewardToastsAndCallsBack) {
  // A flag other than 1 and no flag at all are both treated as no reward.
  for (const JsonObject& reply : {JsonObject{{"code", 200}, {"bonusFlag", 2}}, JsonObject{{"code", 200}}}) {
    KVAdUtil::resetForTests();
    panels().closeAll();
    callbacks = 0;
    ads().showRewardAd([this] { ++callbacks; });
    answer(adAnswer());
    hostAnswers({{"failType", 0}, {"isClicked", false}, {"ecpm", 5}});
    answer(reply);
    EXPECT_EQ(toastText(), "请稍后再试");
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(panel(), nullptr);
  }
}

TEST_F(KVAdUtilTest, FailedVideoCallsBackAndAStillOfferedRewardOpensThePanel) {
  ads().showRewardAd([this] { ++callbacks; });
  answer(adAnswer());
  hostAnswers({{"failType", 1}, {"isClicked", false}, {"ecpm", 40}});
  // A failed video calls back before the show report is answered, and the offer that follows must
  // not call back again.
  EXPECT_EQ(callbacks, 1);
  answer(rewardOffer(300, {{"ecpm", 999}, {"adUpId", "server-unit"}}));
  ASSERT_NE(panel(), nullptr);
  // The price comes from the host and the unit from the ad answer, not from the 999 and
  // "server-unit" in the reply. The amount and mRanCode do come from the reply.
  EXPECT_EQ(panel()->mPrivateData().mEcpm, 40);
  EXPECT_EQ(panel()->mPrivateData().mAdUpId, "unit-7");
  EXPECT_EQ(panel()->mPrivateData().mCurSpecies, 300);
  EXPECT_EQ(ads().mRanCode, "rc-1");
  EXPECT_EQ(callbacks, 1);
}

TEST_F(KVAdUtilTest, AnswerWithoutFailTypeCountsAsFailedAndWithoutIsClickedAsNotClicked) {
  ads().showRewardAd([this] { ++callbacks; });
  answer(adAnswer());
  hostAnswers({{"ecpm", 3}});
  // The callback having run before the show report is answered is the sign of a failed video.
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(lastBody(kShowReward)["kivoGameConfig"]["isClicked"], false);
}

TEST_F(KVAdUtilTest, FailureReportFollowsTheReceiverFromThreeFailures) {
  struct Case {
    int failNum;
    int reports;
  } cases[] = {{2, 0}, {3, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failNum);
    KVAdUtil::resetForTests();
    transport().setManual(true);
    // The request list keeps growing across cases. Starting at before + 1 skips the earlier cases
    // and this case's ad request.
    const size_t before = transport().requests().size();
    // A null callback is accepted, even on the failure path that would call it.
    ads().showRewardAd(nullptr);
    answer(adAnswer());
    hostAnswers({{"failType", 1}, {"failNum", c.failNum}, {"isClicked", false}});
    const auto paths = sentPaths();
    const std::vector<std::string> tail(paths.begin() + static_cast<long>(before) + 1, paths.end());
    std::vector<std::string> expected{kShowReward};
    if (c.reports) expected.push_back(kFailure);
    // Compares order as well as count: with three failures the show report goes out first and the
    // failure report second.
    EXPECT_EQ(tail, expected);
    // Leave nothing waiting for the next case.
    while (!transport().pendingIds().empty()) failTransfer();
    stepFrames(181, 1.0 / 60);
  }
}

TEST_F(KVAdUtilTest, RefusedFailureReportIsShown) {
  // Called without a sequence, so no show report waits ahead and the answer below reaches the
  // failure report.
  ads().rewardBack({{"methed", "rewardBack"}, {"failType", 1}, {"failNum", 4}, {"isClicked", false}});
  ASSERT_EQ(sentCount(kFailure), 1);
  EXPECT_EQ(Json::dump(lastBody(kFailure)), R"({"advertisement":{"gameId":"8002"}})");
  answer({{"code", 401}, {"exp", "记录失败"}});
  EXPECT_EQ(toastText(), "记录失败");
}

TEST_F(KVAdUtilTest, BridgeHandsEveryRewardBackToTheController) {
  int received = 0;
  // Replaces the controller's receiver. Both messages must arrive, so the receiver has to stay in
  // place after the first.
  ads()._rewardAdBack = [&](const JsonObject& a) {
    ++received;
    EXPECT_EQ(Json::getStringOr(a, "methed", ""), "rewardBack");
  };
  hostAnswers({{"failType", 0}, {"isClicked", true}});
  hostAnswers({{"failType", 0}, {"isClicked", true}});
  EXPECT_EQ(received, 2);
}

}  // namespace
