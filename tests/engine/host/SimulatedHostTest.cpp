#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/host/HostRsaKey.h"
#include "engine/host/ScriptedRewardVideoPlayer.h"
#include "engine/host/SimulatedHost.h"
#include "engine/log/Logger.h"
#include "engine/net/FakeHttpTransport.h"
#include "engine/net/ServicePump.h"
#include "tests/support/engine/TempDir.h"

#include <fstream>
#include <sys/stat.h>

namespace {

using namespace engine;

struct Inbox : IHostListener {
  std::vector<std::string> messages;
  void OnCallback(const std::string& json) override { messages.push_back(json); }
};

// A host wired into an engine the way the game uses it, with a hand-moved real-time clock.
struct HostFixture : ::testing::Test {
  Engine engine;
  std::shared_ptr<FakeHttpTransport> http = std::make_shared<FakeHttpTransport>();
  double now = 100.0;
  std::shared_ptr<SimulatedHost> host;
  std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>();

  void boot(HostSettings settings) {
    host = std::make_shared<SimulatedHost>(std::move(settings), http, [this] { return now; });
    engine.setService<IHttpTransport>(http);
    engine.setService<IHostRuntime>(host);
    ServicePump::attach(engine);
    host->newHelper()->setAndroudForVexaListener(inbox);  // helper dropped at once
  }
  void frame(double dt = 1.0 / 60) {
    now += dt;
    engine.step(dt);
  }
};

TEST_F(HostFixture, AppInfoFromSettingsFileArrivesOnTheNextFrame) {
  test::TempDir dir;
  std::ofstream(dir / "host.json") << R"({"appInfo": {"deviceToken": "tok", "versionCode": 31,
      "appName": "炮塔", "Developer": "deve", "pwd": "s3cret", "userUrl": "http:\/\/127.0.0.1:1", "gameId": "g7"}})";
  boot(HostSettings::fromFile(dir / "host.json"));
  ScopedLogCapture logs;

  host->inisdk();
  EXPECT_TRUE(inbox->messages.empty());
  frame();
  ASSERT_EQ(inbox->messages.size(), 1u);
  const JsonObject msg = Json::parseObject(inbox->messages[0]);
  EXPECT_EQ(Json::dump(msg),
            R"({"methed":"setappparam","deviceToken":"tok","versionCode":31,"appName":"炮塔","Developer":"deve",)"
            R"("pwd":"s3cret","userUrl":"http://127.0.0.1:1","gameId":"g7"})");
  EXPECT_FALSE(Json::has(msg, "mac"));  // absent from the file, absent from the message
  EXPECT_FALSE(logs.contains("s3cret"));

  // A second inisdk sends the app information again.
  host->inisdk();
  frame();
  EXPECT_EQ(inbox->messages.size(), 2u);
}

TEST_F(HostFixture, MessagesWaitForAListener) {
  host = std::make_shared<SimulatedHost>(HostSettings{}, http, [this] { return now; });
  host->inisdk();
  host->poll();
  EXPECT_EQ(host->queuedForGame(), 1u);
  host->newHelper()->setAndroudForVexaListener(inbox);
  host->poll();
  EXPECT_EQ(inbox->messages.size(), 1u);
}

TEST_F(HostFixture, ScriptedRewardBackAfterTheVideoTime) {
  HostSettings s = HostSettings::fromJson(Json::parseObject(
      R"({"rewardVideo": {"seconds": 2.5, "failType": 1, "failNum": 3, "isClicked": true, "adnName": "sim"}})"));
  boot(s);
  host->getMessageFormVexa(R"({"methed":"showRewardAd","adId":"u1","adSpaceId":"1234","downTime":30})");
  EXPECT_TRUE(host->videoPlayer().playing());
  frame(1.0);
  frame(1.0);
  EXPECT_TRUE(inbox->messages.empty());
  EXPECT_GT(host->videoPlayer().progress(), 0.7);
  frame(1.0);
  ASSERT_EQ(inbox->messages.size(), 1u);
  // No "ecpm" in the settings: none in the answer.
  EXPECT_EQ(inbox->messages[0], R"({"methed":"rewardBack","failType":1,"failNum":3,"isClicked":true,"adnName":"sim"})");
  EXPECT_FALSE(host->videoPlayer().playing());
}

TEST_F(HostFixture, RecordsOpenGameUrlAndIgnoresUnknownMessages) {
  boot(HostSettings{});
  host->getMessageFormVexa(R"({"methed":"OpenGameUrl","params":{"kivoGameConfig":{}}})");
  host->getMessageFormVexa(R"({"methed":"whatever"})");
  host->getMessageFormVexa("not json");
  frame();
  ASSERT_EQ(host->openGameUrls().size(), 1u);
  EXPECT_EQ(host->messagesFromGame().size(), 3u);
  EXPECT_TRUE(inbox->messages.empty());
}

TEST_F(HostFixture, RelaysPostToTheHostsServices) {
  HostSettings s;
  s.setServer("http://srv");
  boot(s);
  http->setHandler([](const HttpRequest& r) { return HttpResult::success("echo " + r.url); });
  host->requestByPostAndEntryUser("/clientauth/login", R"({"body":{}})");
  EXPECT_TRUE(host->userRelayAnswers().empty());
  frame();
  EXPECT_EQ(host->userRelayAnswers(), std::vector<std::string>{"echo http://srv/clientauth/login"});
  EXPECT_EQ(host->requestByPostAndEntryGame("/g", "{}"), "echo http://srv/g");
  ASSERT_EQ(http->requests().size(), 2u);
  EXPECT_EQ(http->requests()[0].body, R"({"body":{}})");
}

TEST(UriEncoding, MatchesTheBrowsersEncodeUriComponent) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"abcXYZ019", "abcXYZ019"},
      {"-_.!~*'()", "-_.!~*'()"},
      {" ", "%20"},
      {";/?:@&=+$,#", "%3B%2F%3F%3A%40%26%3D%2B%24%2C%23"},
      {"中文", "%E4%B8%AD%E6%96%87"},
      {"a b=c&d", "a%20b%3Dc%26d"},
      {"%", "%25"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SimulatedHost::encodeUriComponent(c.in), c.out) << c.in;
}

TEST(HostRsaKey, RoundTripWithThePrivateKeyAndAPrivateKeyFile) {
  test::TempDir dir;
  const auto file = dir / "config" / "host_rsa.pem";
  auto key = HostRsaKey::loadOrCreate(file);
  struct stat st{};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  const std::string shortText = "{\"phone\":\"13800000000\",\"name\":\"张三\"}";
  const std::string longText(700, 'x');  // more than one RSA block
  for (const std::string& plain : {shortText, longText, std::string()}) {
    const std::string cipher = key->encryptToBase64(plain);
    EXPECT_EQ(cipher.find(plain.empty() ? "\x01" : plain.substr(0, 8)), std::string::npos);
    // A reloaded key (same file) decrypts what the first one encrypted.
    EXPECT_EQ(HostRsaKey::loadOrCreate(file)->decryptFromBase64(cipher), plain);
  }
  // OAEP is randomised: two encryptions differ.
  EXPECT_NE(key->encryptToBase64(shortText), key->encryptToBase64(shortText));
  EXPECT_EQ(HostRsaKey::generate()->decryptFromBase64(key->encryptToBase64(shortText)), std::nullopt);
  EXPECT_EQ(key->decryptFromBase64("not base64!"), std::nullopt);
}

TEST(HostRsaKey, ADamagedKeyFileIsReplaced) {
  test::TempDir dir;
  for (const char* content : {"", "-----BEGIN PRIVATE KEY-----\ncut short"}) {
    std::ofstream(dir / "host_rsa.pem", std::ios::trunc) << content;
    auto key = HostRsaKey::loadOrCreate(dir / "host_rsa.pem");
    EXPECT_EQ(key->decryptFromBase64(key->encryptToBase64("x")), "x");
    EXPECT_TRUE(std::filesystem::exists(dir / "host_rsa.pem.damaged"));
    EXPECT_EQ(HostRsaKey::loadOrCreate(dir / "host_rsa.pem")->decryptFromBase64(key->encryptToBase64("y")), "y");
    std::filesystem::remove(dir / "host_rsa.pem");
  }
}

TEST(HostRsaKey, HostEncryptsThroughItsKey) {
  auto key = HostRsaKey::generate();
  SimulatedHost host(HostSettings{}, nullptr);
  EXPECT_EQ(host.getEntryData("x"), "");
  host.setRsaKey(key);
  EXPECT_EQ(key->decryptFromBase64(host.getEntryData("data")), "data");
}

}  // namespace
