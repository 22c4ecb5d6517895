// The account screens against the real development server on 127.0.0.1: a
// player registers with a code from the server's SMS outbox, logs in, resets
// the password with a second code, logs in with the new one, and passes
// real-name verification, all through the panels' own buttons.
#include <chrono>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "account/PanelRealName.h"
#include "account/PanelRegister.h"
#include "engine/events/EventBus.h"
#include "engine/net/CurlHttpTransport.h"
#include "net/NetControl.h"
#include "server/GameServer.h"
#include "start/session/EVENT_TYPE.h"
#include "start/session/GlobalData.h"
#include "tests/account/AccountFixture.h"
#include "tests/support/engine/TempDir.h"

namespace {

// The server's time, moved by the test (SMS cooldowns), never the system's.
class SteppedServerClock : public server::ServerClock {
 public:
  std::chrono::system_clock::time_point now() const override { return start_ + std::chrono::seconds(offset_.load()); }
  void advance(int seconds) { offset_ += seconds; }

 private:
  std::chrono::system_clock::time_point start_ = std::chrono::system_clock::now();
  std::atomic<int> offset_{0};
};

class AccountDevServerTest : public AccountFixture {
 protected:
  void SetUp() override {
    server::ServerSettings settings;
    settings.argon2OpsLimit = 1;
    settings.argon2MemLimitBytes = 8 * 1024;
    clock_ = std::make_shared<SteppedServerClock>();
    server_ = std::make_unique<server::GameServer>(settings, clock_, dir_.path());
    const int port = server_->start(0);
    GlobalData::userUrl = GlobalData::gameUrl = "http://127.0.0.1:" + std::to_string(port);
    setTransport(std::make_shared<engine::CurlHttpTransport>());
    engine().subsystem<engine::EventBus>().add(ConstValue::EVENT_TYPE::OnLoginSuccess,
                                               [this](int, const engine::EventArgs& a) {
                                                 logins.push_back(std::any_cast<std::string>(a.at(0)));
                                               });
    engine().subsystem<engine::EventBus>().add(ConstValue::EVENT_TYPE::OnRealNameSet,
                                               [this](int, const engine::EventArgs& a) {
                                                 realNames.push_back(std::any_cast<std::string>(a.at(0)));
                                               });
  }
  void TearDown() override {
    // Closing the client's kept-alive connections first lets the server stop at once.
    setTransport(std::make_shared<engine::FakeHttpTransport>());
    server_->stop();
  }

  // Runs frames until `done` holds; the server answers on its own threads.
  bool pumpUntil(const std::function<bool()>& done) { return stepUntil(done); }
  bool toastShows(const std::string& text) {
    return pumpUntil([&] { return toastText() == text; });
  }
  std::string lastCodeFor(const std::string& phone) {
    std::ifstream in(server_->outboxPath());
    std::string line, code;
    const std::regex re("SMS to " + phone + " .*code ([0-9]+)");
    std::smatch m;
    while (std::getline(in, line))
      if (std::regex_search(line, m, re)) code = m[1];
    return code;
  }

  engine::test::TempDir dir_;
  std::shared_ptr<SteppedServerClock> clock_;
  std::unique_ptr<server::GameServer> server_;
  std::vector<std::string> logins;
  std::vector<std::string> realNames;
};

TEST_F(AccountDevServerTest, RegisterLogInResetThePasswordAndPassRealName) {
  const std::string phone = "13912345678";
  auto data = std::make_shared<PanelRegisterData>();
  PanelRegister* p = panels().open<PanelRegister>();  // the start screen's register button
  ASSERT_NE(p, nullptr);

  field(*p, "InputFieldPhone").typeText(phone);
  button(*p, "btnCode").click();
  ASSERT_TRUE(toastShows("获取验证码成功")) << log().sink().joined();
  const std::string code = lastCodeFor(phone);
  ASSERT_EQ(code.size(), 6u);

  field(*p, "InputFieldCode").typeText(code);
  field(*p, "InputFieldPwd").typeText("first-pass");
  field(*p, "InputFieldPwd1").typeText("first-pass");
  button(*p, "btnSure").click();
  ASSERT_TRUE(pumpUntil([&] { return !logins.empty(); })) << log().sink().joined();
  EXPECT_TRUE(log().contains("showToast@@@注册成功"));
  EXPECT_FALSE(panels().isOpen(PanelRegister::Name)) << "the login closed the panel";
  EXPECT_EQ(NetControl::CheckHttpRes(logins[0], "x").contains("err"), false) << logins[0];

  // Forgot the password: the login form remembers the phone, a reset code comes next.
  data->registerType = RegisterType::LOGIN;
  p = panels().open<PanelRegister>(data, true);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(field(*p, "InputFieldPhone").text(), phone);
  button(*p, "ImageForget").click();
  // The countdown froze while the panel was closed; it runs on in this form.
  clock_->advance(61);
  stepFrames(61, 1.0);
  EXPECT_EQ(label(*p, "TextCode").text, "获取");
  button(*p, "btnCode").click();
  ASSERT_TRUE(toastShows("获取验证码成功")) << log().sink().joined();
  const std::string reset = lastCodeFor(phone);
  ASSERT_NE(reset, code);
  field(*p, "InputFieldCode").typeText(reset);
  field(*p, "InputFieldPwd").typeText("second-pass");
  field(*p, "InputFieldPwd1").typeText("second-pass");
  button(*p, "btnSure").click();
  ASSERT_TRUE(toastShows("修改密码成功")) << log().sink().joined();
  EXPECT_EQ(p->mode(), RegisterType::LOGIN);
  EXPECT_EQ(field(*p, "InputFieldPwd").text(), "second-pass");
  button(*p, "btnSure").click();
  ASSERT_TRUE(pumpUntil([&] { return logins.size() == 2; })) << log().sink().joined();
  EXPECT_FALSE(NetControl::CheckHttpRes(logins[1], "x").contains("err")) << logins[1];

  // Real name, first refused for a malformed number, then accepted.
  PanelRealName* r = panels().open<PanelRealName>();
  ASSERT_NE(r, nullptr);
  field(*r, "InputFieldName").typeText("张三");
  field(*r, "InputFieldID").typeText("110105194912310021");
  button(*r, "ButtonSure").click();
  ASSERT_TRUE(pumpUntil([&] { return toastText() != "" && toastText() != "修改密码成功"; }));
  EXPECT_TRUE(realNames.empty());
  EXPECT_TRUE(panels().isOpen(PanelRealName::Name));
  field(*r, "InputFieldID").setText("11010519491231002X");
  button(*r, "ButtonSure").click();
  ASSERT_TRUE(pumpUntil([&] { return !realNames.empty(); })) << log().sink().joined();
  EXPECT_FALSE(panels().isOpen(PanelRealName::Name));

  for (const char* secret : {"first-pass", "second-pass", "11010519491231002X"})
    EXPECT_FALSE(log().contains(secret)) << secret;
}

}  // namespace
