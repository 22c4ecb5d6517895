/*
 * Drives the account panel through its named widgets in its three modes and checks what it shows,
 * sends, stores and announces. A test opens a mode, fills the input fields and clicks, then reads
 * the waiting requests by path with sentTo and settles one with answer or fail. Countdown tests
 * step frames instead and compare the caption with GlobalData::SmsTimer, which keeps its value
 * while the panel is closed. The fixture listens for OnLoginSuccess, so a test can tell a login
 * that was passed on from one that was not.
 */
#include <cmath>

#include "account/PanelRegister.h"
#include "engine/events/EventBus.h"
#include "start/session/DeviceKeys.h"
#include "start/session/EVENT_TYPE.h"
#include "start/session/GlobalData.h"
#include "tests/account/AccountFixture.h"

namespace {

using nlohmann::json;

// sentTo filters by these paths, so a count for one endpoint is not disturbed by requests to
// another. The registration test needs this to tell the register request from the login that
// follows it.
constexpr const char* kSmsPath = "/clientauth/sendMsgCode";
constexpr const char* kRegisterPath = "/clientauth/clientRegister";
constexpr const char* kLoginPath = "/clientauth/login";
constexpr const char* kPasswordPath = "/clientauth/updatePass";

class RegisterPanelTest : public AccountFixture {
 protected:
  RegisterPanelTest() {
    engine().subsystem<engine::EventBus>().add(ConstValue::EVENT_TYPE::OnLoginSuccess,
                                               [this](int, const engine::EventArgs& args) {
                                                 // any_cast needs the exact type: the event has to
                                                 // carry a std::string, and a string literal would
                                                 // throw bad_any_cast.
                                                 logins.push_back(std::any_cast<std::string>(args.at(0)));
                                               });
  }
  // No data object for REGISTER, as the start screen's register button does.
  PanelRegister& open(std::optional<RegisterType> mode = std::nullopt) {
    // Stays null when no mode is given. The panel then ends up in REGISTER, as the first row of
    // the mode table checks.
    std::shared_ptr<PanelRegisterData> data;
    if (mode) {
      data = std::make_shared<PanelRegisterData>();
      data->registerType = *mode;
    }
    PanelRegister* p = panels().open<PanelRegister>(data, true);
    EXPECT_NE(p, nullptr);
    return *p;
  }
  // Writes all four fields, including those the mode hides, so LOGIN tests pass "" for the code
  // and the repeated password.
  void fill(PanelRegister& p, const char* phone, const char* code, const char* pwd, const char* pwd1) {
    field(p, "InputFieldPhone").setText(phone);
    field(p, "InputFieldCode").setText(code);
    field(p, "InputFieldPwd").setText(pwd);
    field(p, "InputFieldPwd1").setText(pwd1);
  }
  // Converts seconds to frames of 1/60 s, so 58 s becomes 3480 frames. Rounding keeps a product
  // that lands just under a whole number from losing a frame.
  void advanceSeconds(double s) { stepFrames(static_cast<int>(std::lround(s * 60)), 1.0 / 60); }
  std::string caption(PanelRegister& p) { return label(p, "TextCode").text; }

  // The raw answer texts, in order of arrival.
  std::vector<std::string> logins;
};

TEST_F(RegisterPanelTest, ModeTableDecidesTitleAndRows) {
  // title names the one picture that may be visible. The flags are the expected visibility of
  // elementForget, elementPwd1, elementCode with its button, and elementRegister.
  struct Row {
    std::optional<RegisterType> mode;
    const char* title;
    bool forget, pwd1, code, register_;
  };
  const Row rows[] = {
      {std::nullopt, "spRegister", false, true, true, false},
      {RegisterType::REGISTER, "spRegister", false, true, true, false},
      {RegisterType::LOGIN, "spLogin", true, false, false, true},
      {RegisterType::CHANE_PWD, "spChangePwd", false, true, true, true},
  };
  for (const Row& r : rows) {
    PanelRegister& p = open(r.mode);
    const std::string mode = r.mode ? std::to_string(static_cast<int>(*r.mode)) : "none";
    // Checks all three pictures, so a title left over from another mode fails as well as a missing
    // one.
    for (const char* picture : {"spLogin", "spRegister", "spChangePwd"})
      EXPECT_EQ(shown(p, picture), std::string(picture) == r.title) << mode << " " << picture;
    EXPECT_FALSE(shown(p, "elementUserName")) << mode;
    EXPECT_TRUE(shown(p, "elementPhone")) << mode;
    EXPECT_TRUE(shown(p, "elementPwd")) << mode;
    EXPECT_FALSE(shown(p, "elementInvite")) << mode;
    EXPECT_EQ(shown(p, "elementForget"), r.forget) << mode;
    EXPECT_EQ(shown(p, "elementPwd1"), r.pwd1) << mode;
    EXPECT_EQ(shown(p, "elementCode"), r.code) << mode;
    EXPECT_EQ(shown(p, "btnCode"), r.code) << mode;
    EXPECT_EQ(shown(p, "elementRegister"), r.register_) << mode;
    // Closing before the next row makes each row test an opening in that mode, not a switch inside
    // an open panel.
    p.Close();
    stepFrames(1);
  }
}

TEST_F(RegisterPanelTest, ModesClearOrFillTheFields) {
  // LOGIN without a stored record leaves the fields as they are.
  PanelRegister& p = open(RegisterType::LOGIN);
  fill(p, "13800000000", "1111", "pass", "pass");
  field(p, "InputFieldUserName").setText("someone");
  // Called straight on the open panel, so the fields still hold the text typed above and clearing
  // can be told from starting empty.
  p.OnOpen(nullptr);  // a data object of another kind: fresh data, REGISTER mode
  EXPECT_EQ(p.mode(), RegisterType::REGISTER);
  EXPECT_EQ(field(p, "InputFieldUserName").text(), "");
  EXPECT_EQ(field(p, "InputFieldPhone").text(), "");
  EXPECT_EQ(field(p, "InputFieldPwd").text(), "");
  EXPECT_EQ(field(p, "InputFieldPwd1").text(), "");
  EXPECT_EQ(field(p, "InputFieldCode").text(), "1111") << "the code survives entering REGISTER";

  fill(p, "13800000001", "2222", "pass", "pass");
  // A mode switch without reopening: entering CHANE_PWD drops the code and both passwords, whereas
  // REGISTER drops the phone and keeps the code.
  p.clickForget();
  EXPECT_EQ(p.mode(), RegisterType::CHANE_PWD);
  EXPECT_EQ(field(p, "InputFieldPhone").text(), "13800000001") << "the phone survives entering CHANE_PWD";
  EXPECT_EQ(field(p, "InputFieldCode").text(), "");
  EXPECT_EQ(field(p, "InputFieldPwd").text(), "");
  EXPECT_EQ(field(p, "InputFieldPwd1").text(), "");
  p.clickRegister();
  EXPECT_EQ(p.mode(), RegisterType::REGISTER);
}

TEST_F(RegisterPanelTest, LoginModeFillsFromTheStoredRecord) {
  // A record may fill one field without the other: with no mIntentPwd the phone changes and the
  // password stays "typed". Text that does not parse, or is empty, changes neither.
  const struct {
    const char* record;
    const char* phone;
    const char* pwd;
  } cases[] = {
      {R"({"mIntentPhone":"13900000000","mIntentPwd":"secret"})", "13900000000", "secret"},
      {R"({"mIntentPhone":"13900000000"})", "13900000000", "typed"},
      {"not json", "typed-phone", "typed"},
      {"", "typed-phone", "typed"},
  };
  for (const auto& c : cases) {
    protectedStore().write("account_pwd", c.record);
    // Opened in CHANE_PWD first to plant marker text that LOGIN must overwrite or leave alone. p
    // is read after the second open, so the test relies on that call reusing the same panel
    // object.
    PanelRegister& p = open(RegisterType::CHANE_PWD);
    field(p, "InputFieldPhone").setText("typed-phone");
    field(p, "InputFieldPwd").setText("typed");
    open(RegisterType::LOGIN);
    EXPECT_EQ(field(p, "InputFieldPhone").text(), c.phone) << c.record;
    EXPECT_EQ(field(p, "InputFieldPwd").text(), c.pwd) << c.record;
  }
}

TEST_F(RegisterPanelTest, TheFieldsKeepWhatIsFilledInAndWhatIsTyped) {
  // A host password longer than the typing limit, filled in from the remembered login.
  const std::string longPwd(80, 'p');
  protectedStore().write("account_pwd", json{{"mIntentPhone", "ab12345"}, {"mIntentPwd", longPwd}}.dump());
  PanelRegister& p = open(RegisterType::LOGIN);
  // All 80 characters arrive, although typing stops at 64. Cutting a filled-in password would make
  // the remembered login fail.
  EXPECT_EQ(field(p, "InputFieldPwd").text(), longPwd);
  EXPECT_EQ(field(p, "InputFieldPhone").text(), "ab12345");

  // Typing: the account name is not validated here, so letters, "+" and spaces stay.
  const struct {
    const char* field;
    std::string typed;
    std::string kept;
  } cases[] = {
      {"InputFieldPhone", "ab12345", "ab12345"},
      {"InputFieldPhone", "+86 138 0013 8000", "+86 138 0013 8000"},
      {"InputFieldPwd", std::string(40, 'x'), std::string(40, 'x')},
      {"InputFieldPwd", std::string(70, 'y'), std::string(64, 'y')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    engine::InputField& f = field(p, c.field);
    // Emptied first because typed text adds to what is there, and the password field still holds
    // the 80 characters from the record.
    f.setText("");
    // typeText is the path that applies the limit: 70 characters end as 64, while 40 pass whole.
    f.typeText(c.typed);
    EXPECT_EQ(f.text(), c.kept);
  }
}

TEST_F(RegisterPanelTest, ValidationOrderAndMessages) {
  // The checks run in the order code, length, equality. The first row breaks all three rules and
  // gets the code message; "abcd" with "abc" breaks two and gets the length message. Length counts
  // characters, not bytes, and applies to both passwords.
  const struct {
    const char* code;
    const char* pwd;
    const char* pwd1;
    const char* toast;  // null: the form is sent
  } cases[] = {
      {"", "ab", "cd", "请输入验证码"},
      {"1234", "abc", "abcd", "请输入正确的密码，需大于4位"},
      {"1234", "abcd", "abc", "请输入正确的密码，需大于4位"},
      {"1234", "abcd", "abce", "两次输入密码不一致"},
      {"1234", "密码", "密码", "请输入正确的密码，需大于4位"},  // 2 characters, 6 bytes
      {"1234", "abcd", "abcd", nullptr},
      {"1234", "密码密码", "密码密码", nullptr},
  };
  for (RegisterType mode : {RegisterType::REGISTER, RegisterType::CHANE_PWD}) {
    const char* path = mode == RegisterType::REGISTER ? kRegisterPath : kPasswordPath;
    // sentTo accumulates over the rows, so the expected count rises just on the rows without a
    // toast and ends at 2. It restarts per mode because the two modes post to different paths.
    size_t sent = 0;
    for (const auto& c : cases) {
      PanelRegister& p = open(mode);
      fill(p, "13800000000", c.code, c.pwd, c.pwd1);
      stepFrames(2);  // let an earlier toast's frame pass
      button(p, "btnSure").click();
      if (c.toast) {
        EXPECT_EQ(toastText(), c.toast) << c.code << "/" << c.pwd << "/" << c.pwd1;
      } else {
        ++sent;
        fail("Connection refused");  // clears the in-flight flag for the next row
      }
      EXPECT_EQ(sentTo(path).size(), sent) << c.pwd << "/" << c.pwd1;
      // Holds for rejected and sent forms alike, so the user can correct one field and press
      // again.
      EXPECT_EQ(field(p, "InputFieldPwd").text(), c.pwd) << "fields keep their text";
    }
  }
}

TEST_F(RegisterPanelTest, LoginNeedsFourCharactersAndIgnoresASecondPressInFlight) {
  PanelRegister& p = open(RegisterType::LOGIN);
  // Phone and code are empty on purpose: the password length is the one thing LOGIN checks, and 3
  // characters are too few.
  fill(p, "", "", "abc", "");
  button(p, "btnSure").click();
  EXPECT_EQ(toastText(), "请输入正确的密码，需大于4位");
  EXPECT_TRUE(sentTo(kLoginPath).empty());

  field(p, "InputFieldPwd").setText("abcd");
  button(p, "btnSure").click();
  button(p, "btnSure").click();
  const auto bodies = sentTo(kLoginPath);
  ASSERT_EQ(bodies.size(), 1u) << "the phone is not validated, and one login is in flight";
  EXPECT_EQ(bodies[0]["userName"], "");
  EXPECT_TRUE(p.logining());

  answer(R"({"err":"账号或密码错误"})");
  EXPECT_EQ(toastText(), "账号或密码错误");
  EXPECT_TRUE(panels().isOpen(PanelRegister::Name));
  // The refusal clears the flag, which is what lets the next press send again.
  EXPECT_FALSE(p.logining());
  EXPECT_TRUE(logins.empty());

  // Anything without "err" closes the panel and is passed on unchanged.
  button(p, "btnSure").click();
  // Carries its message in "exp", not "err", so the panel treats it as an answer to hand over
  // despite the code 500. Judging the code is left to whoever listens to OnLoginSuccess.
  const std::string refusal = R"({"code":500,"exp":"密码错误"})";
  answer(refusal);
  EXPECT_FALSE(panels().isOpen(PanelRegister::Name));
  EXPECT_EQ(logins, std::vector<std::string>{refusal});
}

TEST_F(RegisterPanelTest, SmsCountdownTimeline) {
  engine().clock().setTimeScale(0);  // the countdown follows real time
  PanelRegister& p = open();
  EXPECT_EQ(caption(p), "获取");
  field(p, "InputFieldPhone").setText("13800000000");

  // A press shows 60 at once and leaves SmsTimer at 59. A tick then shows the timer and lowers it
  // by one, so after a tick the timer is one below the caption.
  button(p, "btnCode").click();
  EXPECT_EQ(caption(p), "60");
  button(p, "btnCode").click();
  const auto bodies = sentTo(kSmsPath);
  ASSERT_EQ(bodies.size(), 1u) << "a press within the countdown sends nothing";
  // This endpoint and the password change spell the key "username"; login and registration use
  // "userName".
  EXPECT_EQ(bodies[0], (json{{"username", "13800000000"}, {"codeType", "REGISTERATION"}}));
  fail("Connection refused");
  EXPECT_EQ(toastText(), "请重试");
  EXPECT_EQ(caption(p), "60") << "a failed request does not reset the countdown";

  advanceSeconds(1);
  EXPECT_EQ(caption(p), "59");
  // 58 s after the press: 60 - 58 leaves 2.
  advanceSeconds(57);
  EXPECT_EQ(caption(p), "2");
  advanceSeconds(1);
  EXPECT_EQ(caption(p), "1");
  // The caption still reads 1 while the timer is already 0, the value from which a new request is
  // accepted.
  EXPECT_EQ(GlobalData::SmsTimer, 0);
  advanceSeconds(1);
  EXPECT_EQ(caption(p), "获取");
  advanceSeconds(5);
  // The timer reads 0 at second 59, -1 at 60 and -2 at 61, then stands still.
  EXPECT_EQ(GlobalData::SmsTimer, -2) << "the ticks stop after second 61";
  EXPECT_EQ(sentTo(kSmsPath).size(), 1u);

  button(p, "btnCode").click();
  EXPECT_EQ(sentTo(kSmsPath).size(), 2u);
  answer(R"({"code":200})");
  EXPECT_EQ(toastText(), "获取验证码成功");
}

TEST_F(RegisterPanelTest, ANewCodeMayBeRequestedFromSecond59) {
  PanelRegister& p = open();
  // No phone has been entered and the request still goes out. It also stays unanswered throughout,
  // which shows that the countdown, not the reply, holds back the next press.
  button(p, "btnCode").click();
  advanceSeconds(58);
  // At second 58 the caption is 2 and the timer 1, so this press is still refused.
  button(p, "btnCode").click();
  EXPECT_EQ(sentTo(kSmsPath).size(), 1u);
  advanceSeconds(1);
  EXPECT_EQ(caption(p), "1");
  button(p, "btnCode").click();
  EXPECT_EQ(sentTo(kSmsPath).size(), 2u);
  EXPECT_EQ(caption(p), "60");
}

TEST_F(RegisterPanelTest, ClosingFreezesTheCountdownAndReopeningResumesIt) {
  // A pointer, because it is set again when the panel is reopened.
  PanelRegister* p = &open();
  button(*p, "btnCode").click();
  advanceSeconds(10);
  EXPECT_EQ(caption(*p), "50");
  p->Close();
  advanceSeconds(30);
  // The last tick showed 50 and left 49. Thirty seconds without a panel take nothing off.
  EXPECT_EQ(GlobalData::SmsTimer, 49);

  p = &open(RegisterType::LOGIN);
  advanceSeconds(3);
  EXPECT_EQ(GlobalData::SmsTimer, 49) << "LOGIN mode runs no tick";
  // Entering CHANE_PWD ticks immediately, showing the frozen 49 and leaving 48 for the tick one
  // second later.
  p->clickForget();  // one tick
  EXPECT_EQ(caption(*p), "49");
  advanceSeconds(1);
  EXPECT_EQ(caption(*p), "48");
  button(*p, "btnCode").click();
  EXPECT_EQ(sentTo(kSmsPath).size(), 1u);
}

TEST_F(RegisterPanelTest, ChangePasswordAsksForAResetCode) {
  PanelRegister& p = open(RegisterType::CHANE_PWD);
  field(p, "InputFieldPhone").setText("13800000000");
  button(p, "btnCode").click();
  const auto bodies = sentTo(kSmsPath);
  ASSERT_EQ(bodies.size(), 1u);
  // The mode selects the code type; REGISTER sends "REGISTERATION" to the same path.
  EXPECT_EQ(bodies[0]["codeType"], "RESET_PASSWORD");
  answer(R"({"code":500,"exp":"发送太频繁"})");
  EXPECT_EQ(toastText(), "发送太频繁");
}

TEST_F(RegisterPanelTest, SuccessfulRegistrationLogsInAtOnce) {
  PanelRegister& p = open();
  fill(p, "13800000000", "90817263", "abcd1234", "abcd1234");
  button(p, "btnSure").click();
  button(p, "btnSure").click();
  auto bodies = sentTo(kRegisterPath);
  ASSERT_EQ(bodies.size(), 1u) << "one registration in flight";
  EXPECT_EQ(bodies[0], (json{{"userName", "13800000000"}, {"password", "abcd1234"}, {"smsCode", "90817263"}}));

  // A refusal frees the form for another try and must not trigger the login.
  answer(R"({"code":500,"exp":"验证码错误"})");
  EXPECT_EQ(toastText(), "验证码错误");
  EXPECT_TRUE(sentTo(kLoginPath).empty());
  button(p, "btnSure").click();
  // The text "OK" counts as success just as the number 200 does elsewhere.
  answer(R"({"code":"OK"})");
  EXPECT_EQ(toastText(), "注册成功");
  bodies = sentTo(kLoginPath);
  ASSERT_EQ(bodies.size(), 1u);
  // The login is sent without another press, using the phone and password just registered.
  EXPECT_EQ(bodies[0]["userName"], "13800000000");
  EXPECT_EQ(bodies[0]["password"], "abcd1234");

  const std::string welcome = R"({"code":200,"user":{"userId":"u1"}})";
  answer(welcome);
  EXPECT_FALSE(panels().isOpen(PanelRegister::Name));
  EXPECT_EQ(logins, std::vector<std::string>{welcome});
  // Checked last, after a refused and an accepted registration and a login, so the log covers all
  // three exchanges.
  EXPECT_FALSE(log().contains("abcd1234")) << "the password never reaches the log";
  EXPECT_FALSE(log().contains("90817263")) << "nor the SMS code";
}

TEST_F(RegisterPanelTest, PasswordChangeStoresTheNewLoginAndSwitchesToLogin) {
  protectedStore().write("account_pwd", R"({"mIntentPhone":"13800000000","mIntentPwd":"old-pass"})");
  PanelRegister& p = open(RegisterType::LOGIN);
  p.clickForget();
  fill(p, "13800000000", "654321", "new-pass", "new-pass");
  button(p, "btnSure").click();
  button(p, "btnSure").click();
  const auto bodies = sentTo(kPasswordPath);
  ASSERT_EQ(bodies.size(), 1u);
  // The repeated password is compared in the panel and is not part of the request.
  EXPECT_EQ(bodies[0], (json{{"username", "13800000000"},
                             {"newPass", "new-pass"},
                             {"passwordUpdateType", "1"},
                             {"smsCode", "654321"}}));
  answer(R"({"code":200})");
  EXPECT_EQ(toastText(), "修改密码成功");
  EXPECT_EQ(p.mode(), RegisterType::LOGIN);
  // Compared as text, so key order matters. The record has to be written before the switch to
  // LOGIN, because that mode refills the fields from it and would otherwise bring back "old-pass".
  EXPECT_EQ(DeviceKeys::readAccountPwd(), R"({"mIntentPhone":"13800000000","mIntentPwd":"new-pass"})");
  EXPECT_EQ(field(p, "InputFieldPhone").text(), "13800000000");
  EXPECT_EQ(field(p, "InputFieldPwd").text(), "new-pass");
  EXPECT_TRUE(shown(p, "elementForget"));

  button(p, "btnSure").click();
  const auto login = sentTo(kLoginPath);
  ASSERT_EQ(login.size(), 1u);
  EXPECT_EQ(login[0]["password"], "new-pass");
}

TEST_F(RegisterPanelTest, ARefusedPasswordChangeStaysAndStoresNothing) {
  PanelRegister& p = open(RegisterType::CHANE_PWD);
  fill(p, "13800000000", "654321", "new-pass", "new-pass");
  button(p, "btnSure").click();
  // Without "exp" there is no server message to show, so the toast falls back to the general one.
  answer(R"({"code":500})");
  EXPECT_EQ(toastText(), "请重试");
  EXPECT_EQ(p.mode(), RegisterType::CHANE_PWD);
  EXPECT_EQ(DeviceKeys::readAccountPwd(), "");
  // The flag is cleared on refusal too; left set, it would block a second attempt.
  EXPECT_FALSE(p.changing());
}

TEST_F(RegisterPanelTest, AnswerArrivingAfterThePanelClosedIsHarmless) {
  PanelRegister& p = open(RegisterType::LOGIN);
  fill(p, "13800000000", "", "abcd", "");
  button(p, "btnSure").click();
  button(p, "btnClose").click();
  stepFrames(1);
  // With the panel open, this answer would raise OnLoginSuccess, since it has no "err". After the
  // close it must be dropped.
  answer(R"({"code":200})");
  EXPECT_TRUE(logins.empty());
  EXPECT_FALSE(panels().isOpen(PanelRegister::Name));
}

}  // namespace
