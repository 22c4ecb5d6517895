// The whole rewarded-video path over real sockets: the game's transport
// against the development server, the simulated host playing its stand-in.

#include "bridge/AndroidBridge.h"
#include "engine/net/CurlHttpTransport.h"
#include "net/NetControl.h"
#include "server/GameServer.h"
#include "server/ServerSettings.h"
#include "start/session/GlobalData.h"
#include "tests/ads/AdFixture.h"
#include "tests/server/FakeServerClock.h"

namespace {

class AdServerEndToEnd : public AdFixture {
 protected:
  void SetUp() override {
    server::ServerSettings s;
    s.argon2OpsLimit = 1;
    s.argon2MemLimitBytes = 8192;
    s.threads = 2;
    s.randomSeed = 7;
    server_ = std::make_unique<server::GameServer>(s, clock_, std::filesystem::path());
    const int port = server_->start(0);
    GlobalData::gameUrl = "http://127.0.0.1:" + std::to_string(port);
    bridge().addListener();
    transport().setManual(false);
    setTransport(std::make_shared<engine::CurlHttpTransport>());
    host().setVideoPlayer(std::make_shared<engine::ScriptedRewardVideoPlayer>(
        1.0, engine::JsonObject{{"failType", 0}, {"isClicked", true}, {"ecpm", 150}}));
  }
  void TearDown() override {
    // Close the keep-alive connections first, or the server waits out its read timeout.
    setTransport(std::make_shared<engine::FakeHttpTransport>());
    server_->stop();
  }

  // Frames until the condition holds (bounded by real time, never by frame count).
  void runUntil(const std::function<bool()>& done) {
    ASSERT_TRUE(stepUntil(done)) << "not reached before the deadline";
  }

  std::shared_ptr<server::testing::FakeServerClock> clock_ = std::make_shared<server::testing::FakeServerClock>();
  std::unique_ptr<server::GameServer> server_;
};

TEST_F(AdServerEndToEnd, WatchClaimAndAClaimAgainRefused) {
  ads().showRewardAd([this] { ++callbacks; });
  runUntil([&] { return panel() != nullptr; });
  PanelReward& p = *panel();
  EXPECT_EQ(label(p, "coin").text, "200");
  EXPECT_EQ(p.mPrivateData().mEcpm, 150);
  const engine::JsonObject claim = p.claimObject();

  button(p, "claim").click();
  runUntil([&] { return callbacks == 1; });
  EXPECT_EQ(toastText(), "奖励已领取");
  stepFrames(1);
  EXPECT_EQ(panel(), nullptr);

  // The same offer cannot be settled twice.
  std::string again;
  NetControl::InstanceIn(engine())->getReward(claim, [&](const std::string& text) { again = text; });
  runUntil([&] { return !again.empty(); });
  EXPECT_TRUE(engine::Json::has(NetControl::CheckHttpRes(again, "请重试"), "err")) << again;
  EXPECT_EQ(callbacks, 1);
}

TEST_F(AdServerEndToEnd, ClaimAndWatchAnotherPlaysASecondVideoWithTheShippedRestriction) {
  ads().showRewardAd([this] { ++callbacks; });
  runUntil([&] { return panel() != nullptr; });
  PanelReward& p = *panel();
  runUntil([&] { return button(p, "another").interactable; });

  button(p, "another").click();
  runUntil([&] { return label(p, "coinTotal").text == "200" && label(p, "coin").text == "200"; });
  EXPECT_EQ(p.mPrivateData().mAdNum, 2);
  EXPECT_EQ(toastText(), "");
  EXPECT_EQ(server_->creditedSpecies("127.0.0.1"), 200);

  runUntil([&] { return button(p, "claim").interactable; });
  button(p, "claim").click();
  runUntil([&] { return callbacks == 1; });
  EXPECT_EQ(server_->creditedSpecies("127.0.0.1"), 400);

  // A new sequence soon after is still restricted, counted from the first claim.
  clock_->advance(10);
  stepFrames(200);
  ads().showRewardAd([this] { ++callbacks; });
  runUntil([&] { return callbacks == 2; });
  EXPECT_EQ(toastText(), "广告请求频繁，请00:00:20后重试");
}

}  // namespace
