/*
 * Runs the start-up sequence with real HTTP against a local server and then inspects the log. The
 * bridge's inisdk leads to the app information event, its handler starts the version check, and
 * the check's callback stores the answer and sets done_. run() steps the engine until that
 * happens, so a test must set the server address before calling it and read the log after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bridge/AndroidBridge.h"
#include "engine/events/EventBus.h"
#include "engine/host/HostSettings.h"
#include "engine/net/CurlHttpTransport.h"
#include "net/NetControl.h"
#include "start/session/EVENT_TYPE.h"
#include "start/session/GlobalData.h"
#include "tests/support/engine/LocalHttpServer.h"
#include "tests/support/system/SystemFixture.h"

namespace {

// What a start-up run logs: the host's app information from its settings file,
// then the version check sent to the server the host named, and its outcome.
class StartupLog : public SystemFixture {
 protected:
  void SetUp() override {
    server_.server().Post("/uploadfast/updateversion", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"code":200,"bag":{"version":30,"bagUrl":"http://dl"}})", "application/json");
    });
    server_.start();
    // Sends requests through curl and real sockets, so the second test meets a genuine connection
    // failure.
    setTransport(std::make_shared<engine::CurlHttpTransport>());
    host().settings() = engine::HostSettings::fromFile(engine::HostSettings::defaultPath());
    // A distinctive password makes any leak easy to find in the log.
    host().settings().appInfo["pwd"] = "Host-Handed-Pw";
    // The version check starts inside this handler, so it cannot go out before the app information
    // has arrived.
    engine().subsystem<engine::EventBus>().add(ConstValue::EVENT_TYPE::OnGetAppinfo,
                                               [this](int, const engine::EventArgs&) {
                                                 net().checkGameVersion([this](const std::string& a) {
                                                   answer_ = a;
                                                   done_ = true;
                                                 });
                                               });
  }
  void run() {
    bridge().inisdk();
    // done_ is set only by the callback, so the wait also proves that the callback runs when the
    // request fails.
    ASSERT_TRUE(stepUntil([&] { return done_; }));
  }
  engine::test::LocalHttpServer server_;
  std::string answer_;
  // Kept apart from answer_, so an empty answer ends the wait too.
  bool done_ = false;
};

TEST_F(StartupLog, AppInfoVersionBodyAndAnswer) {
  host().settings().setServer(server_.url());
  run();
  EXPECT_TRUE(log().contains("onGetAppInfo@@@"));
  EXPECT_TRUE(log().contains("sim-device-0001"));
  EXPECT_TRUE(log().contains(R"(/uploadfast/updateversion {"bag":{"apkId":"8002"}})"));
  EXPECT_TRUE(log().contains(R"({"code":200,"bag":{"version":30,"bagUrl":"http://dl"}})"));
  EXPECT_FALSE(log().contains("Host-Handed-Pw"));
  // Shows that the password really was delivered, without which its absence from the log would
  // prove little.
  EXPECT_EQ(GlobalData::UserInfo.mIntentPwd, "Host-Handed-Pw");
}

TEST_F(StartupLog, AppInfoVersionBodyAndTransportError) {
  // The address is taken while the server is still running; after the stop nothing listens there
  // and the request fails.
  const std::string url = server_.url();
  server_.stop();
  host().settings().setServer(url);
  run();
  EXPECT_TRUE(log().contains(R"(/uploadfast/updateversion {"bag":{"apkId":"8002"}})"));
  EXPECT_TRUE(log().contains("PostRequestE@@@ failed " + url + "/uploadfast/updateversion"));
  EXPECT_FALSE(log().contains("Host-Handed-Pw"));
}

}  // namespace
