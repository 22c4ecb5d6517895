// The game scene's update prompt against scripted version-check answers, through touches.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/RecordingUrlOpener.h"
#include "start/session/GlobalData.h"
#include "tests/game/reward/RewardFixture.h"
#include "ui/UIUpdateManager.h"

namespace {

// Scripts the server's answers through the fixture's transport and records the links that the
// prompt opens.
class UpdatePrompt : public RewardFixture {
 protected:
  UpdatePrompt() {
    urls = std::make_shared<engine::RecordingUrlOpener>();
    engine().setService<engine::IUrlOpener>(urls);
  }
  // Builds a successful answer: code 200 and a bag with both a version and a link.
  static engine::HttpResult Version(int version) {
    return engine::HttpResult::success(
        engine::JsonObject{{"code", 200}, {"bag", {{"version", version}, {"bagUrl", "http://dl.example/tm.apk"}}}}.dump());
  }
  UIUpdateManager& prompt() { return *UIUpdateManager::InstanceIn(engine()); }
  // Half an hour of play in large steps, then the answer's frames.
  void HalfAnHourLater() {
    // The 180 steps add up to one check interval: for 1,800 seconds each step is 10 seconds long.
    stepFrames(180, UIUpdateManager::kCheckSeconds / 180);
    stepFrames(5);
  }
  std::shared_ptr<engine::RecordingUrlOpener> urls;
};

TEST_F(UpdatePrompt, ANewerVersionIsOfferedAtStartAndItsLinkOpens) {
  // The answer has to be queued before the scene starts, because the first check runs during the
  // start.
  transport().enqueue(Version(GlobalData::SysInfo.Deviceversion() + 1));
  StartRecorded();
  ASSERT_TRUE(prompt().IsShown());
  EXPECT_FALSE(grid()._IsTouchReady);
  Touch("btnUpdateNow");
  EXPECT_FALSE(prompt().IsShown());
  EXPECT_TRUE(grid()._IsTouchReady);
  EXPECT_EQ(urls->opened(), std::vector<std::string>{"http://dl.example/tm.apk"});
}

// What each answer of the check at start leads to.
TEST_F(UpdatePrompt, NoPromptForTheSameVersionOrAFailedCheck) {
  const int installed = GlobalData::SysInfo.Deviceversion();
  const struct {
    const char* name;
    // The refusal is a successful HTTP reply whose body carries code 500, and the last case has a
    // far newer version but no link, so neither the HTTP status nor the version alone is enough
    // for a prompt.
    engine::HttpResult answer;
  } cases[] = {
      {"the installed version", Version(installed)},
      {"an older version", Version(installed - 1)},
      {"no connection", engine::HttpResult::failure("connection refused")},
      {"a server error", engine::HttpResult::httpError(500, "Internal Server Error")},
      {"a refusal", engine::HttpResult::success(R"({"code":500,"msg":"busy"})")},
      {"no link", engine::HttpResult::success(R"({"code":200,"bag":{"version":99999}})")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    transport().enqueue(c.answer);
    StartRecorded();
    EXPECT_FALSE(prompt().IsShown());
  }
}

TEST_F(UpdatePrompt, LaterKeepsThatVersionQuietAndTheHalfHourlyCheckOffersTheNextOne) {
  const int installed = GlobalData::SysInfo.Deviceversion();
  transport().enqueue(Version(installed + 1));
  StartRecorded();
  ASSERT_TRUE(prompt().IsShown());
  Touch("btnUpdateLater");
  EXPECT_FALSE(prompt().IsShown());
  EXPECT_EQ(store().getString("VersionUpdate", ""), std::to_string(installed + 1));
  EXPECT_TRUE(urls->opened().empty());

  // The count proves that the second check really ran, so the silence comes from the dismissed
  // version and not from a check that never happened.
  const int checks = prompt().Checks();
  transport().enqueue(Version(installed + 1));
  HalfAnHourLater();
  EXPECT_EQ(prompt().Checks(), checks + 1);
  EXPECT_FALSE(prompt().IsShown()) << "dismissed version";

  // Only the dismissed version stays quiet: with installed + 1 stored, installed + 2 is offered
  // again.
  transport().enqueue(Version(installed + 2));
  HalfAnHourLater();
  EXPECT_TRUE(prompt().IsShown());
}

}  // namespace
