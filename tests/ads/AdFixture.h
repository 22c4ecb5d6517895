/*
 * Plays both outside parties of the ad flow, server and host, so a test can stop after any step.
 * The order is showRewardAd, answer for the ad request, hostAnswers for the video, then answer for
 * the show report; openPanelWith runs all four. Since answer takes the oldest waiting request, a
 * test must settle requests in the order they were sent.
 */
#pragma once
// A world with the rewarded-video flow installed: requests wait until the test
// answers them (by path), the host's video player only records what it was
// asked to play (tests deliver "rewardBack" themselves), and toasts can be read.
#include <memory>
#include <string>
#include <vector>

#include "account/PanelCatalogue.h"
#include "account/PanelToast.h"
#include "ads/AdServices.h"
#include "ads/KVAdUtil.h"
#include "ads/PanelReward.h"
#include "ads/PanelRewardData.h"
#include "engine/host/IRewardVideoPlayer.h"
#include "engine/host/ScriptedRewardVideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelManager.h"
#include "engine/ui/Text.h"
#include "tests/support/system/SystemFixture.h"

// Drops the completion callback and reports that nothing is playing, so a video does not end until
// the test sends the host's message.
class RecordingVideoPlayer final : public engine::IRewardVideoPlayer {
 public:
  void play(const engine::JsonObject& request, double, Done) override { played.push_back(request); }
  void update(double) override {}
  bool playing() const override { return false; }
  double progress() const override { return 0; }
  std::vector<engine::JsonObject> played;
};

class AdFixture : public SystemFixture {
 protected:
  AdFixture() {
    // Set before the services are installed, so no request is answered on its own. player_ is
    // ready here although it is declared last, because member initializers run before the
    // constructor body.
    transport().setManual(true);
    host().setVideoPlayer(player_);
    PanelCatalogue::install(engine());
    installAdServices(engine());
  }

  KVAdUtil& ads() { return KVAdUtil::Instance(); }
  engine::PanelManager& panels() { return engine().subsystem<engine::PanelManager>(); }
  // Null while no reward panel is open, which tests use to check that it closed or did not appear.
  PanelReward* panel() { return panels().find<PanelReward>(); }
  const std::vector<engine::JsonObject>& played() const { return player_->played; }

  std::string toastText() {
    PanelToast* t = panels().find<PanelToast>();
    // An empty string means that no toast is showing.
    return t ? t->shownText() : std::string();
  }

  // Paths of every request sent so far, in order.
  std::vector<std::string> sentPaths() const {
    std::vector<std::string> out;
    // transport() is not const, hence the cast; the list is just read.
    for (const auto& r : const_cast<AdFixture*>(this)->transport().requests()) {
      const auto slash = r.url.find('/', r.url.find("//") + 2);
      out.push_back(slash == std::string::npos ? r.url : r.url.substr(slash));
    }
    return out;
  }
  // The body of the last request sent to `path`, parsed.
  engine::JsonObject lastBody(const std::string& path) {
    const auto& reqs = transport().requests();
    // Walks backwards to find the newest match and compares the end of the URL. The size test
    // comes first because the subtraction would wrap around for a URL shorter than the path.
    for (auto it = reqs.rbegin(); it != reqs.rend(); ++it)
      if (it->url.size() >= path.size() && it->url.compare(it->url.size() - path.size(), path.size(), path) == 0)
        return engine::Json::parseObject(it->body);
    ADD_FAILURE() << "nothing was sent to " << path;
    return {};
  }
  int sentCount(const std::string& path) const {
    int n = 0;
    for (const auto& p : sentPaths()) n += p == path;
    return n;
  }

  // Answers the oldest waiting request (status 200) and runs a frame.
  void answer(const engine::JsonObject& body) { answerText(engine::Json::dump(body)); }
  void answerText(const std::string& body) {
    auto ids = transport().pendingIds();
    // A fatal assertion needs a void function and leaves just this helper; the test itself carries
    // on.
    ASSERT_FALSE(ids.empty()) << "no request is waiting for an answer";
    transport().respond(ids.front(), engine::HttpResult::success(body));
    // The frame gives the game a chance to handle the response before the test looks at the
    // result.
    stepFrames(1);
  }
  void failTransfer() {
    auto ids = transport().pendingIds();
    ASSERT_FALSE(ids.empty()) << "no request is waiting for an answer";
    // A transfer that broke, as opposed to a reply carrying an error code.
    transport().respond(ids.front(), engine::HttpResult::failure("Couldn't connect to server"));
    stepFrames(1);
  }
  // The host answers the last play message.
  void hostAnswers(engine::JsonObject fields) {
    engine::JsonObject msg = engine::JsonObject::object();
    // The misspelt key is what the game reads, so it has to stay this way.
    msg["methed"] = "rewardBack";
    for (auto& [k, v] : fields.items()) msg[k] = v;
    hostSends(msg);
  }

  static engine::JsonObject adAnswer(const std::string& sysDate = "2026-01-01 00:00:00",
                                     const std::string& apkCD = "2025-12-31 23:00:00") {
    // By default apkCD lies one hour before SysDate, so the ad is not restricted. A test that
    // wants a restriction passes a later apkCD.
    return {{"code", 200},
            {"advertisement", {{"SysDate", sysDate}, {"apkCD", apkCD}, {"adUpId", "unit-7"}, {"cdSecond", 15}}}};
  }
  static engine::JsonObject rewardOffer(int species, engine::JsonObject extra = engine::JsonObject::object()) {
    // bonusFlag 1 marks a reward on offer; with 2, or without the key, the flow ends in a toast.
    engine::JsonObject o = {{"code", 200}, {"ranCode", "rc-1"}, {"bonusFlag", 1}, {"species", species},
                            {"lotteryTicket", 2}};
    // Extra fields are written last and replace defaults of the same name.
    for (auto& [k, v] : extra.items()) o[k] = v;
    return o;
  }

  // Start -> ad answer -> video watched -> show report offering `species`: the panel is open.
  void openPanelWith(int species, engine::JsonObject extra = engine::JsonObject::object()) {
    ads().showRewardAd([this] { ++callbacks; });
    answer(adAnswer());
    hostAnswers({{"failType", 0}, {"isClicked", true}, {"ecpm", 120}});
    answer(rewardOffer(species, std::move(extra)));
    ASSERT_NE(panel(), nullptr);
  }

  static engine::Button& button(engine::Panel& p, const char* name) { return p.bind<engine::Button>(name); }
  static engine::Text& label(engine::Panel& p, const char* name) { return p.bind<engine::Text>(name); }

  int callbacks = 0;

 private:
  // Shared with the host, which plays through it while the tests read its list.
  std::shared_ptr<RecordingVideoPlayer> player_ = std::make_shared<RecordingVideoPlayer>();
};
