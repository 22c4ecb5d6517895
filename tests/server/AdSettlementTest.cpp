// Rewarded-video settlement: ad id, show report, claim, replay and restriction.
#include <regex>

#include "server/UtcTimeText.h"
#include "tests/server/ServerFixture.h"

namespace server::testing {
namespace {

using nlohmann::json;

// The helpers follow one settlement: getAd hands out an ad id, show reports the video and may
// bring an offer, claim credits that offer. Each step depends on the one before, so tests that
// skip or repeat a step expect a refusal. An empty ranCode starts a new sequence; a code from an
// earlier report continues its sequence.
class AdSettlementTest : public ServerFixture {
 protected:
  Answer getAd() { return post("/advertisementfast/getadapk", {{"advertisement", {{"gameId", "8002"}}}}); }
  // ecpm is a json value rather than an int so that a test can send a fraction or a string.
  Answer show(const std::string& ranCode, const std::string& adUpId = "dev-reward-unit-1", json ecpm = 35) {
    return post("/rewardfast/showrewardapk", {{"kivoGameConfig",
                                               {{"isClicked", false},
                                                {"gameId", "8002"},
                                                {"ecpm", ecpm},
                                                {"ranCode", ranCode},
                                                {"adUpId", adUpId}}}});
  }
  // species is the amount asked for, which the server compares with its offer.
  Answer claim(int species, bool deductTimes = true, int lottery = 0) {
    return post("/rewardfast/getreward",
                {{"kivoGameConfig", {{"deductTimes", deductTimes}, {"gameId", "8002"}, {"ecpm", 35}, {"adUpId", "dev-reward-unit-1"}}},
                 {"kivoBonus", {{"species", species}, {"lotteryTicket", lottery}}},
                 {"kivoGame", {{"gameId", "8002"}}}});
  }
};

TEST(UtcTimeTextTest, WritesTheOneWireForm) {
  EXPECT_EQ(UtcTimeText::format(0), "1970-01-01 00:00:00");
  EXPECT_EQ(UtcTimeText::format(1798000000), "2026-12-23 04:26:40");
  // The last second of a leap day: 2000 is divisible by 400, so it has a 29 February.
  EXPECT_EQ(UtcTimeText::format(951782400 + 86399), "2000-02-29 23:59:59");
}

TEST_F(AdSettlementTest, FullSettlement) {
  Answer ad = getAd();
  ASSERT_EQ(ad.code(), 200) << ad.body.dump();
  const auto& adv = ad.body.at("advertisement");
  EXPECT_EQ(adv.at("SysDate"), UtcTimeText::format(clock_->nowSeconds()));
  // An empty apkCD means no restriction; otherwise it holds the time at which the restriction
  // ends.
  EXPECT_EQ(adv.at("apkCD"), "");
  EXPECT_EQ(adv.at("adUpId"), "dev-reward-unit-1");
  EXPECT_TRUE(adv.at("cdSecond").is_number_integer());

  Answer shown = show("");
  ASSERT_EQ(shown.code(), 200) << shown.body.dump();
  EXPECT_EQ(shown.body.at("bonusFlag"), 1);
  EXPECT_EQ(shown.body.at("species"), 200);
  EXPECT_EQ(shown.body.at("lotteryTicket"), 0);
  // adCd travels as a string while species is a number, and the comparison tells the two apart.
  EXPECT_EQ(shown.body.at("adCd"), "5");
  EXPECT_EQ(shown.body.at("moniqi"), false);
  EXPECT_FALSE(shown.body.at("ranCode").get<std::string>().empty());

  // The offer is 200. Asking for more is refused but leaves the offer open, so the exact claim
  // that follows succeeds.
  EXPECT_EQ(claim(201).code(), 400) << "more than offered";
  ASSERT_EQ(claim(200).code(), 200);
  EXPECT_EQ(server_->creditedSpecies("127.0.0.1"), 200);
  EXPECT_EQ(claim(200).code(), 409) << "a claim is credited once";
  EXPECT_EQ(server_->creditedSpecies("127.0.0.1"), 200);

  // Restricted for 30 s after the settled reward.
  clock_->advance(10);
  Answer restricted = getAd();
  // Ten of the 30 seconds are gone, so the end lies 20 seconds ahead.
  EXPECT_EQ(restricted.body.at("advertisement").at("apkCD"), UtcTimeText::format(clock_->nowSeconds() + 20));
  EXPECT_EQ(show("").code(), 429);
  clock_->advance(20);
  // Exactly 30 seconds after the claim the restriction is over. This call also hands out the ad id
  // that the next report needs.
  EXPECT_EQ(getAd().body.at("advertisement").at("apkCD"), "");
  EXPECT_EQ(show("").code(), 200);
}

TEST_F(AdSettlementTest, PanelVideosRightAfterAClaimContinueTheSequenceUnrestricted) {
  getAd();
  const std::string seq = show("").body.at("ranCode");
  ASSERT_EQ(claim(200).code(), 200);
  const std::int64_t firstClaim = clock_->nowSeconds();

  // The reward panel claims, then at once asks for its next video.
  clock_->advance(1);
  // One second after the claim there is no restriction yet, and the ad id handed out here serves
  // the further report below.
  EXPECT_EQ(getAd().body.at("advertisement").at("apkCD"), "");
  Answer further = show(seq);
  ASSERT_EQ(further.code(), 200) << further.body.dump();
  EXPECT_EQ(further.body.at("bonusFlag"), 1);
  clock_->advance(2);
  ASSERT_EQ(claim(200, false).code(), 200);
  // Two claims of 200 in one sequence add up.
  EXPECT_EQ(server_->creditedSpecies("127.0.0.1"), 400);

  // The continuation is for the sequence's own reports: a new sequence is restricted.
  getAd();
  EXPECT_EQ(show("").code(), 429);

  // Later ad ids start a new sequence: restricted from the sequence's first claim, not extended by the further claim.
  clock_->advance(6);
  // Nine seconds after the first claim (1 + 2 + 6). The end stays at 30 seconds from that claim;
  // counted from the further claim, made at second 3, it would be 33.
  EXPECT_EQ(getAd().body.at("advertisement").at("apkCD"), UtcTimeText::format(firstClaim + 30));
  EXPECT_EQ(show(seq).code(), 429);
  // Moves on 22 seconds, to second 31 after the first claim. That is still before second 33, so a
  // restriction prolonged by the further claim would show here.
  clock_->advance(firstClaim + 30 - clock_->nowSeconds() + 1);
  EXPECT_EQ(getAd().body.at("advertisement").at("apkCD"), "");
  EXPECT_EQ(show("").code(), 200);
}

TEST_F(AdSettlementTest, ShowReportNeedsAFreshAdIdAndAKnownCode) {
  EXPECT_EQ(show("").code(), 409) << "no ad id handed out";
  getAd();
  Answer first = show("");
  ASSERT_EQ(first.code(), 200);
  EXPECT_EQ(show("").code(), 409) << "one report per ad id";
  // Each case below fetches its own ad id, so that only the code or the ad unit can be the reason
  // for the refusal.
  getAd();
  EXPECT_EQ(show("0123456789abcdef01234567").code(), 409) << "a code this server never issued";
  getAd();
  EXPECT_EQ(show("", "another-unit").code(), 400);
}

TEST_F(AdSettlementTest, PanelVideosReuseTheSequenceCode) {
  // The reward panel sends the code of the sequence's first report with every further report.
  getAd();
  const std::string seq = show("").body.at("ranCode");
  getAd();
  Answer second = show(seq);
  ASSERT_EQ(second.code(), 200) << second.body.dump();
  EXPECT_NE(second.body.at("ranCode"), seq) << "every show gets a fresh code";
  getAd();
  // The first code still works although the second report returned a newer one: the sequence goes
  // on under its first code.
  EXPECT_EQ(show(seq).code(), 200);
  // A new sequence retires the old code.
  getAd();
  // An empty code starts another sequence; its answer is not needed, only its effect on the old
  // code.
  show("");
  getAd();
  EXPECT_EQ(show(seq).code(), 409);
}

TEST_F(AdSettlementTest, ClaimWithoutOfferIsRefused) {
  EXPECT_EQ(claim(1).code(), 409);
  ServerSettings s = testSettings();
  // With probability 0 a report is accepted but brings no offer, so there is nothing to claim.
  s.rewardProbability = 0.0;
  startServer(s);
  getAd();
  Answer none = show("");
  ASSERT_EQ(none.code(), 200);
  EXPECT_EQ(none.body.at("bonusFlag"), 0);
  // Without a bonus the amount is left out, not sent as 0.
  EXPECT_FALSE(none.body.contains("species"));
  EXPECT_EQ(claim(200).code(), 409);
  EXPECT_EQ(getAd().body.at("advertisement").at("apkCD"), "") << "no reward, no restriction";
}

TEST_F(AdSettlementTest, RestrictionSurvivesARestart) {
  getAd();
  show("");
  ASSERT_EQ(claim(200).code(), 200);
  startServer(testSettings());
  // The clock has not moved, so the restriction from the claim must still be running after the
  // restart.
  EXPECT_NE(getAd().body.at("advertisement").at("apkCD"), "");
  EXPECT_EQ(server_->creditedSpecies("127.0.0.1"), 200);
}

TEST_F(AdSettlementTest, WrongTypesInAdBodiesAreRefused) {
  getAd();
  // ecpm must be a whole JSON number: neither 12.5 nor the string 35 is accepted.
  EXPECT_EQ(show("", "dev-reward-unit-1", 12.5).code(), 400);
  EXPECT_EQ(show("", "dev-reward-unit-1", "35").code(), 400);
  EXPECT_EQ(show("").code(), 200) << "a refused report does not use up the ad id";
  EXPECT_EQ(post("/advertisementfast/recordadfailure", {{"advertisement", {{"gameId", "8002"}}}}).code(), 200);
  // gameId is the reverse case: it must be a string, and the bare number is refused.
  EXPECT_EQ(post("/advertisementfast/recordadfailure", {{"advertisement", {{"gameId", 8002}}}}).code(), 400);
}

}  // namespace
}  // namespace server::testing
