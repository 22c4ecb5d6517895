// Registration, login, lockout and password change through real HTTP.
#include "tests/server/ServerFixture.h"

namespace server::testing {
namespace {

constexpr const char* kPhone = "13800138000";

// An answer has two results: status is that of HTTP, code() is the server's own verdict. A refused
// login still has status 200, so the tests judge by code() and by the message in exp(). Time
// passes by advancing clock_, so lockouts need no waiting.
class AccountEndpointsTest : public ServerFixture {};

TEST_F(AccountEndpointsTest, RegisterWithOutboxCodeThenLogIn) {
  registerAccount(kPhone, "abcd");
  Answer a = login(kPhone, "abcd");
  ASSERT_EQ(a.status, 200);
  ASSERT_EQ(a.code(), 200) << a.body.dump();
  const auto& user = a.body.at("user");
  EXPECT_TRUE(user.at("userId").is_string());
  EXPECT_FALSE(user.at("userId").get<std::string>().empty());
  // A new account carries its identity fields empty rather than leaving them out; at() would throw
  // on a missing key.
  EXPECT_EQ(user.at("idcardName"), "");
  EXPECT_EQ(user.at("idcardNumber"), "");
  EXPECT_EQ(user.at("isIdcardRecorded"), false);
}

TEST_F(AccountEndpointsTest, SecondRegistrationOfAPhoneIsRefused) {
  registerAccount(kPhone, "abcd");
  // Both steps are tried: asking for a code is refused, and so is registering without one by
  // sending a made-up code.
  Answer sms = post("/clientauth/sendMsgCode", {{"username", kPhone}, {"codeType", "REGISTERATION"}});
  EXPECT_NE(sms.code(), 200);
  EXPECT_EQ(sms.exp(), "该手机号已注册，请直接登录");
  Answer reg = post("/clientauth/clientRegister", {{"userName", kPhone}, {"password", "wxyz"}, {"smsCode", "000000"}});
  EXPECT_NE(reg.code(), 200);
  EXPECT_EQ(login(kPhone, "abcd").code(), 200) << "the first password still holds";
}

TEST_F(AccountEndpointsTest, NonMainlandNumbersAreRefusedOnEveryAccountPath) {
  // The entries miss the accepted form in different ways: empty, second digit 2, ten digits,
  // twelve digits, first digit 2, a letter at the end, and a country prefix.
  for (const char* phone : {"", "12800138000", "1380013800", "138001380001", "23800138000", "1380013800a", "+8613800138000"}) {
    SCOPED_TRACE(phone);
    EXPECT_EQ(post("/clientauth/sendMsgCode", {{"username", phone}, {"codeType", "REGISTERATION"}}).exp(),
              "请输入正确的手机号码");
    // Password and code are well formed here, so the refusal must come from the number, and before
    // the code is looked at.
    EXPECT_EQ(post("/clientauth/clientRegister", {{"userName", phone}, {"password", "abcd"}, {"smsCode", "123456"}}).exp(),
              "请输入正确的手机号码");
    EXPECT_EQ(login(phone, "abcd").exp(), "请输入正确的手机号码");
  }
  // The counterpart to the list: a number starting with 199 is accepted, so the check is not tied
  // to the prefix of kPhone.
  EXPECT_EQ(post("/clientauth/sendMsgCode", {{"username", "19912345678"}, {"codeType", "REGISTERATION"}}).code(), 200);
}

TEST_F(AccountEndpointsTest, PasswordOfFourCharactersIsTheShortestAccepted) {
  post("/clientauth/sendMsgCode", {{"username", kPhone}, {"codeType", "REGISTERATION"}});
  const std::string code = lastCodeFor(kPhone);
  // Three characters are one too few. This refusal must not use up the code, because the next
  // registration sends the same one.
  Answer shortOne = post("/clientauth/clientRegister", {{"userName", kPhone}, {"password", "abc"}, {"smsCode", code}});
  EXPECT_NE(shortOne.code(), 200);
  EXPECT_NE(shortOne.exp().find("密码"), std::string::npos);
  // Four Chinese characters are four characters, not twelve bytes.
  Answer ok = post("/clientauth/clientRegister", {{"userName", kPhone}, {"password", "炮塔合成"}, {"smsCode", code}});
  EXPECT_EQ(ok.code(), 200) << ok.body.dump();
  EXPECT_EQ(login(kPhone, "炮塔合成").code(), 200);
}

TEST_F(AccountEndpointsTest, RegistrationChecksTheCode) {
  post("/clientauth/sendMsgCode", {{"username", kPhone}, {"codeType", "REGISTERATION"}});
  const std::string code = lastCodeFor(kPhone);
  // Picks a code sure to differ from the real one, even when that happens to be 000000.
  const std::string wrong = code == "000000" ? "000001" : "000000";
  // An empty code and a wrong one get different messages. Neither attempt spends the real code,
  // which still registers the account below.
  EXPECT_EQ(post("/clientauth/clientRegister", {{"userName", kPhone}, {"password", "abcd"}, {"smsCode", ""}}).exp(),
            "请输入验证码");
  EXPECT_EQ(post("/clientauth/clientRegister", {{"userName", kPhone}, {"password", "abcd"}, {"smsCode", wrong}}).exp(),
            "验证码错误");
  EXPECT_EQ(post("/clientauth/clientRegister", {{"userName", kPhone}, {"password", "abcd"}, {"smsCode", code}}).code(), 200);
  EXPECT_EQ(login(kPhone, "abcd").code(), 200);
}

TEST_F(AccountEndpointsTest, WrongPasswordAndUnknownAccountGiveTheSameRefusal) {
  registerAccount(kPhone, "abcd");
  Answer wrong = login(kPhone, "abce");
  // This number was never registered.
  Answer unknown = login("13900139000", "abcd");
  EXPECT_NE(wrong.code(), 200);
  EXPECT_EQ(wrong.status, 200) << "refusals travel as answers the client can show";
  EXPECT_EQ(wrong.exp(), "账号或密码错误");
  // The same text for both cases means the answer does not tell whether a number has an account.
  EXPECT_EQ(unknown.exp(), wrong.exp());
  EXPECT_FALSE(wrong.body.contains("user"));
}

TEST_F(AccountEndpointsTest, TenFailuresLockTheAccountForFifteenMinutes) {
  registerAccount(kPhone, "abcd");
  // The first nine failures get the ordinary message; the tenth is the one that locks and already
  // says so.
  for (int i = 0; i < 9; ++i) ASSERT_EQ(login(kPhone, "nope").exp(), "账号或密码错误") << i;
  Answer tenth = login(kPhone, "nope");
  EXPECT_NE(tenth.code(), 200);
  EXPECT_NE(tenth.exp().find("锁定"), std::string::npos) << tenth.exp();
  Answer right = login(kPhone, "abcd");
  EXPECT_NE(right.code(), 200) << "the right password does not open a locked account";
  // No time has passed since the lock, so the message names the full fifteen minutes.
  EXPECT_NE(right.exp().find("15分钟"), std::string::npos) << right.exp();
  // Tests both sides of the limit: after 899 seconds the account is still locked, after 900 it
  // opens. The right password tried while locked must not prolong the lock.
  clock_->advance(15 * 60 - 1);
  EXPECT_NE(login(kPhone, "abcd").code(), 200);
  clock_->advance(1);
  EXPECT_EQ(login(kPhone, "abcd").code(), 200);
}

TEST_F(AccountEndpointsTest, SuccessfulLoginResetsTheFailureCount) {
  registerAccount(kPhone, "abcd");
  // Nine failures on each side of a good login make 18. Were the count not reset, the first
  // failure of the second round would be the tenth and lock the account.
  for (int i = 0; i < 9; ++i) login(kPhone, "nope");
  ASSERT_EQ(login(kPhone, "abcd").code(), 200);
  for (int i = 0; i < 9; ++i) login(kPhone, "nope");
  EXPECT_EQ(login(kPhone, "abcd").code(), 200);
}

TEST_F(AccountEndpointsTest, PasswordChangeWithResetCode) {
  registerAccount(kPhone, "abcd");
  // A minute passes between two codes for the same phone, as in the lockout test below.
  clock_->advance(60);
  ASSERT_EQ(post("/clientauth/sendMsgCode", {{"username", kPhone}, {"codeType", "RESET_PASSWORD"}}).code(), 200);
  const std::string code = lastCodeFor(kPhone);
  auto change = [&](const std::string& type, const std::string& c) {
    return post("/clientauth/updatePass",
                {{"username", kPhone}, {"newPass", "wxyz"}, {"passwordUpdateType", type}, {"smsCode", c}});
  };
  // Another update type is refused even with a valid code, and leaves that code usable for the
  // next call.
  EXPECT_NE(change("2", code).code(), 200);
  Answer ok = change("1", code);
  ASSERT_EQ(ok.code(), 200) << ok.body.dump();
  EXPECT_NE(login(kPhone, "abcd").code(), 200);
  EXPECT_EQ(login(kPhone, "wxyz").code(), 200);
  EXPECT_NE(change("1", code).code(), 200) << "a code is used once";
}

TEST_F(AccountEndpointsTest, PasswordChangeRefusesARegistrationCodeAndUnknownPhones) {
  post("/clientauth/sendMsgCode", {{"username", kPhone}, {"codeType", "REGISTERATION"}});
  const std::string regCode = lastCodeFor(kPhone);
  // The phone has no account yet, so it is refused for that, whatever the code. The code stays
  // unspent and registers the account further down.
  Answer unknown = post("/clientauth/updatePass",
                        {{"username", kPhone}, {"newPass", "wxyz"}, {"passwordUpdateType", "1"}, {"smsCode", regCode}});
  EXPECT_EQ(unknown.exp(), "该手机号未注册");
  EXPECT_EQ(post("/clientauth/sendMsgCode", {{"username", kPhone}, {"codeType", "RESET_PASSWORD"}}).exp(), "该手机号未注册");
  ASSERT_EQ(post("/clientauth/clientRegister", {{"userName", kPhone}, {"password", "abcd"}, {"smsCode", regCode}}).code(), 200);
  clock_->advance(60);
  post("/clientauth/sendMsgCode", {{"username", kPhone}, {"codeType", "REGISTERATION"}});
  // A code is bound to its type: a fresh REGISTERATION code cannot reset a password.
  Answer wrongType = post("/clientauth/updatePass", {{"username", kPhone},
                                                       {"newPass", "wxyz"},
                                                       {"passwordUpdateType", "1"},
                                                       {"smsCode", lastCodeFor(kPhone)}});
  EXPECT_NE(wrongType.code(), 200);
}

TEST_F(AccountEndpointsTest, PasswordChangeLiftsALockout) {
  registerAccount(kPhone, "abcd");
  for (int i = 0; i < 10; ++i) login(kPhone, "nope");
  // Makes sure the lock is really on; otherwise the login at the end would prove nothing.
  ASSERT_NE(login(kPhone, "abcd").code(), 200);
  clock_->advance(60);
  post("/clientauth/sendMsgCode", {{"username", kPhone}, {"codeType", "RESET_PASSWORD"}});
  ASSERT_EQ(post("/clientauth/updatePass", {{"username", kPhone},
                                            {"newPass", "wxyz"},
                                            {"passwordUpdateType", "1"},
                                            {"smsCode", lastCodeFor(kPhone)}})
                .code(),
            200);
  // Only 60 of the lock's 900 seconds have passed, so it is the password change that opened the
  // account.
  EXPECT_EQ(login(kPhone, "wxyz").code(), 200);
}

TEST_F(AccountEndpointsTest, AccountsSurviveARestart) {
  registerAccount(kPhone, "abcd");
  // Starts the server again with the same settings; the account must come back from what was
  // stored.
  startServer(testSettings());
  EXPECT_EQ(login(kPhone, "abcd").code(), 200);
  // The wrong password must still fail, which shows that the stored password is compared and not
  // just the phone found.
  EXPECT_NE(login(kPhone, "abce").code(), 200);
}

}  // namespace
}  // namespace server::testing
