// From the start scene to the game scene against the real development server
// on 127.0.0.1 (a free port) through the real HTTP transport: consent, app
// information, version check, then either the automatic login with the
// host's credentials or registration by hand with the SMS code the server
// sent, real-name verification, and the game scene.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/CurlHttpTransport.h"
#ifdef TM_HAVE_JVM
#include "engine/host/JniHostRuntime.h"
#endif
#include "engine/net/FakeHttpTransport.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PanelManager.h"
#include "engine/ui/Text.h"
#include "net/NetControl.h"
#include "server/GameServer.h"
#include "server/ServerClock.h"
#include "server/ServerSettings.h"
#include "start/KivoHome.h"
#include "start/StartScenes.h"
#include "start/session/GlobalData.h"
#include "tests/support/engine/TempDir.h"
#include "tests/support/system/SystemFixture.h"

namespace {

const std::string kPhone = "13812345678";
const std::string kPassword = "abcd1234";
const std::string kIdName = "张三";
const std::string kIdNumber = "11010519491231002X";

class PinnedServerClock final : public server::ServerClock {
 public:
  std::chrono::system_clock::time_point now() const override {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(SystemFixture::kStartMillis));
  }
};

class StartToGameTest : public SystemFixture {
 protected:
  StartToGameTest() {
    server::ServerSettings settings;
    settings.argon2MemLimitBytes = 8 * 1024 * 1024;  // keeps the hashing quick; the rules stay the same
    server_ = std::make_unique<server::GameServer>(settings, std::make_shared<PinnedServerClock>(), dir_.path());
    const int port = server_->start(0);
    base_ = "http://127.0.0.1:" + std::to_string(port);
    setTransport(std::make_shared<engine::CurlHttpTransport>());
    engine().setService<engine::IUrlOpener>(std::make_shared<engine::RecordingUrlOpener>());
    host().settings().appInfo = {{"versionCode", 30}, {"versionName", "2.1.9"}, {"userUrl", base_}, {"gameUrl", base_}};
    StartScenes::registerAll(engine());
    engine().scenes().addSceneChangedListener([this](int, const std::string& name) { scenes_.push_back(name); });
  }
  ~StartToGameTest() override {
    // Closing the client's connections first lets the server stop without waiting for them.
    setTransport(std::make_shared<engine::FakeHttpTransport>());
    server_->stop();
  }

  // Runs frames until `done` holds. Frames of zero game time while only the
  // network is awaited, so nothing on screen runs ahead; bounded by real time.
  bool runUntil(const std::function<bool()>& done, double dt = 0) { return stepUntil(done, dt); }

  engine::PanelManager& panels() { return engine().subsystem<engine::PanelManager>(); }
  engine::Panel* panel(const char* name) { return panels().find(name); }
  template <class T>
  T& element(const char* panelName, const char* element) {
    engine::Panel* p = panel(panelName);
    if (!p) throw std::runtime_error(std::string("panel not open: ") + panelName);
    return p->bind<T>(element);
  }
  void type(const char* panelName, const char* field, const std::string& text) {
    element<engine::InputField>(panelName, field).setText(text);
  }
  void press(const char* panelName, const char* button) {
    EXPECT_TRUE(element<engine::Button>(panelName, button).click()) << panelName << "/" << button;
  }

  // The latest code the server sent to the phone (its test hook; the outbox file has the same line).
  std::string smsCode(const std::string& phone) { return server_->lastSmsCode(phone); }

  void acceptConsent() {
    ASSERT_TRUE(runUntil([&] { return panel("PanelPersonInfoTip") != nullptr; }, 1.0 / 60));
    EXPECT_EQ(host().inisdkCalls(), 0);
    press("PanelPersonInfoTip", "btnSure");
  }

  void passRealName() {
    ASSERT_TRUE(runUntil([&] { return panel("PanelRealName") != nullptr; }));
    type("PanelRealName", "InputFieldName", kIdName);
    type("PanelRealName", "InputFieldID", kIdNumber);
    press("PanelRealName", "ButtonSure");
  }

  void reachGame() {
    ASSERT_TRUE(runUntil([&] { return engine().scenes().activeSceneIndex() == StartScenes::kGame; }, 1.0 / 60));
    EXPECT_EQ(engine().scenes().activeSceneName(), "Scene-Dev");
    EXPECT_EQ(scenes_, (std::vector<std::string>{"Scene-Init", "Scene-Loading", "Scene-Dev"}));
    KivoHome* home = KivoHome::InstanceIn(engine());
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(home->gameObject().activeSelf());
    EXPECT_TRUE(GlobalData::UserInfo.onlyId.has_value());
  }

  // Registers through the request sender directly, as a previous session would have.
  void registerAccount() {
    GlobalData::userUrl = base_;
    std::string answer;
    net().sendSms(kPhone, "REGISTERATION", [&](const std::string& a) { answer = a; });
    ASSERT_TRUE(runUntil([&] { return !answer.empty(); }));
    const std::string code = smsCode(kPhone);
    ASSERT_EQ(code.size(), 6u) << answer;
    answer.clear();
    net().register_(kPhone, kPhone, code, kPassword, "", [&](const std::string& a) { answer = a; });
    ASSERT_TRUE(runUntil([&] { return !answer.empty(); }));
    ASSERT_FALSE(NetControl::CheckHttpRes(answer, "x").contains("err")) << answer;
  }

  // Consent, app information and version check, registration by hand with the
  // server's SMS code, real-name, game scene.
  void registerByHandAndEnterTheGame() {
    engine().scenes().loadScene(StartScenes::kStart);
    acceptConsent();
    // App information, then the version check (30 is current): no credentials, so the player acts.
    ASSERT_TRUE(runUntil([&] {
      auto* h = KivoHome::InstanceIn(engine());
      return h && !h->objLoading->activeSelf() && h->textVersion->text == "版本号：2.1.9";
    }));
    KivoHome& home = *KivoHome::InstanceIn(engine());
    ASSERT_TRUE(home.btnRegister->click());
    ASSERT_NE(panel("PanelRegister"), nullptr);

    type("PanelRegister", "InputFieldPhone", kPhone);
    press("PanelRegister", "btnCode");
    ASSERT_TRUE(runUntil([&] { return !smsCode(kPhone).empty(); }));
    type("PanelRegister", "InputFieldCode", smsCode(kPhone));
    type("PanelRegister", "InputFieldPwd", kPassword);
    type("PanelRegister", "InputFieldPwd1", kPassword);
    press("PanelRegister", "btnSure");

    // Registration logs in at once; a new account has no identity card on record.
    passRealName();
    reachGame();
    EXPECT_EQ(GlobalData::UserInfo.userName, kPhone);
    EXPECT_EQ(GlobalData::UserInfo.realName, kIdName);
  }

  engine::test::TempDir dir_;
  std::unique_ptr<server::GameServer> server_;
  std::string base_;
  std::vector<std::string> scenes_;
};

TEST_F(StartToGameTest, RegisterByHandPassRealNameAndEnterTheGame) { registerByHandAndEnterTheGame(); }

TEST_F(StartToGameTest, AutomaticLoginWithTheHostsCredentials) {
  registerAccount();
  host().settings().appInfo["phone"] = kPhone;
  host().settings().appInfo["pwd"] = kPassword;
  engine().scenes().loadScene(StartScenes::kStart);
  acceptConsent();
  passRealName();
  reachGame();
  EXPECT_EQ(GlobalData::UserInfo.userName, kPhone);
}

TEST_F(StartToGameTest, AnOutdatedInstallStopsAtTheUpdatePanel) {
  host().settings().appInfo["versionCode"] = 29;
  host().settings().appInfo["phone"] = kPhone;
  host().settings().appInfo["pwd"] = kPassword;
  engine().scenes().loadScene(StartScenes::kStart);
  acceptConsent();
  ASSERT_TRUE(runUntil([&] { return panel("PanelAppUpdate") != nullptr; }));
  ASSERT_TRUE(GlobalData::DownloadUrl.has_value());
  press("PanelAppUpdate", "btnUpdate");
  auto* urls = dynamic_cast<engine::RecordingUrlOpener*>(engine().service<engine::IUrlOpener>());
  ASSERT_NE(urls, nullptr);
  EXPECT_EQ(urls->opened(), std::vector<std::string>{*GlobalData::DownloadUrl});
  stepFrames(30);
  EXPECT_EQ(engine().scenes().activeSceneIndex(), StartScenes::kStart);
}

#ifdef TM_HAVE_JVM
// The same path with the Java host in the embedded JVM instead of the simulated one.
class StartToGameJvmTest : public StartToGameTest {
 protected:
  StartToGameJvmTest() {
    jvm_ = std::make_shared<engine::JniHostRuntime>(host().settings());
    engine().setService<engine::IHostRuntime>(jvm_);
  }
  std::shared_ptr<engine::JniHostRuntime> jvm_;
};

TEST_F(StartToGameJvmTest, RegisterByHandPassRealNameAndEnterTheGame) {
  registerByHandAndEnterTheGame();
  EXPECT_TRUE(log().contains("host (jvm): Java host classes found"));
}
#endif

}  // namespace
