// SMS codes: delivery, cooldown, hourly cap, expiry, single use, guessing.
#include <regex>

#include "tests/server/ServerFixture.h"

namespace server::testing {
namespace {

constexpr const char* kPhone = "13800138000";

class SmsCodeTest : public ServerFixture {
 protected:
  Answer requestCode(const char* type = "REGISTERATION") {
    return post("/clientauth/sendMsgCode", {{"username", kPhone}, {"codeType", type}});
  }
  Answer registerWith(const std::string& code) {
    return post("/clientauth/clientRegister", {{"userName", kPhone}, {"password", "abcd"}, {"smsCode", code}});
  }
};

TEST_F(SmsCodeTest, CodeIsSixDigitsInOutboxAndOneLogLine) {
  ASSERT_EQ(requestCode().code(), 200);
  const std::string code = lastCodeFor(kPhone);
  // regex_match must cover the whole string, so five or seven digits fail as well.
  EXPECT_TRUE(std::regex_match(code, std::regex("[0-9]{6}"))) << code;
  EXPECT_NE(outboxText().find("[REGISTERATION]"), std::string::npos);
  int linesWithCode = 0;
  for (const auto& l : server_->log().lines())
    if (l.find(code) != std::string::npos) ++linesWithCode;
  // Exactly one line: the code must reach the log, but not be repeated there.
  EXPECT_EQ(linesWithCode, 1);
}

TEST_F(SmsCodeTest, OneCodePerSixtySeconds) {
  ASSERT_EQ(requestCode().code(), 200);
  // At 59 seconds one second of the cooldown of 60 is left, and the message asserted below names
  // that 1.
  clock_->advance(59);
  Answer early = requestCode();
  EXPECT_EQ(early.code(), 429);
  EXPECT_EQ(early.exp(), "获取验证码过于频繁，请1秒后再试");
  EXPECT_EQ(requestCode("RESET_PASSWORD").code(), 404) << "the cooldown is per phone, whatever the type";
  clock_->advance(1);
  EXPECT_EQ(requestCode().code(), 200);
}

TEST_F(SmsCodeTest, AtMostTenPerHour) {
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(requestCode().code(), 200) << i;
    // Stepping a full 60 seconds clears the cooldown, so only the hourly cap can refuse the
    // eleventh request. The ten codes go out at 0 to 540 and the clock ends at 600.
    clock_->advance(60);
  }
  Answer eleventh = requestCode();
  EXPECT_EQ(eleventh.code(), 429);
  // Both limits answer 429; the words for one hour show which of them applied.
  EXPECT_NE(eleventh.exp().find("一小时"), std::string::npos);
  // The first code was sent at t=0; it leaves the hour window at t=3600.
  clock_->advance(3600 - 600);
  // At exactly 3600 the first code no longer counts, which leaves nine and room for one more.
  EXPECT_EQ(requestCode().code(), 200);
}

TEST_F(SmsCodeTest, CodeExpiresAfterFiveMinutes) {
  requestCode();
  const std::string code = lastCodeFor(kPhone);
  // An age of exactly 300 seconds is already too old; the next test shows that 299 is still
  // accepted.
  clock_->advance(300);
  EXPECT_EQ(registerWith(code).exp(), "验证码已失效，请重新获取");
}

TEST_F(SmsCodeTest, CodeIsAcceptedJustBeforeExpiry) {
  requestCode();
  const std::string code = lastCodeFor(kPhone);
  clock_->advance(299);
  EXPECT_EQ(registerWith(code).code(), 200);
}

TEST_F(SmsCodeTest, RepeatedWrongGuessesBurnTheCode) {
  requestCode();
  const std::string code = lastCodeFor(kPhone);
  // Picks another value should the real code happen to be 000000, so the guess is wrong in every
  // run.
  const std::string wrong = code == "000000" ? "000001" : "000000";
  // The fifth wrong guess still gets the plain answer for a wrong code. After it even the right
  // code is refused, with the same message as an expired one.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(registerWith(wrong).exp(), "验证码错误") << i;
  EXPECT_EQ(registerWith(code).exp(), "验证码已失效，请重新获取");
}

TEST_F(SmsCodeTest, UnknownCodeTypeIsRefused) {
  // The type is matched exactly: the lower-case spelling and the empty string are refused like
  // unknown words.
  for (const char* type : {"LOGIN", "KEY_OPERATION", "", "registeration"}) {
    Answer a = requestCode(type);
    EXPECT_EQ(a.code(), 400) << type;
    EXPECT_FALSE(a.exp().empty());
  }
  // A refused request must not deliver a code either.
  EXPECT_TRUE(outboxText().empty());
}

}  // namespace
}  // namespace server::testing
