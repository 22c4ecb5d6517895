// Real-name verification: forms, the login binding, the effect on the login answer.
#include "server/IdentityRules.h"
#include "tests/server/ServerFixture.h"

namespace server::testing {
namespace {

constexpr const char* kPhone = "13800138000";
// The weighted sum of the first 17 digits is 167; 167 mod 11 is 2, the remainder written as X.
constexpr const char* kValidId = "11010519491231002X";  // checksum X

class RealNameTest : public ServerFixture {
 protected:
  Answer verify(const std::string& name, const std::string& id, const std::string& user = kPhone) {
    return post("/clientauth/clientUserRealName", {{"idcardName", name}, {"idcardNumber", id}, {"username", user}});
  }
};

TEST(IdentityRulesTest, IdCardChecksum) {
  EXPECT_TRUE(IdentityRules::isIdCardNumber("11010519491231002X"));
  EXPECT_TRUE(IdentityRules::isIdCardNumber("11010519491231002x"));
  EXPECT_TRUE(IdentityRules::isIdCardNumber("440524188001010014"));
  EXPECT_FALSE(IdentityRules::isIdCardNumber("110105194912310021"));  // wrong check digit
  EXPECT_FALSE(IdentityRules::isIdCardNumber("11010519491231002"));   // 17 characters
  EXPECT_FALSE(IdentityRules::isIdCardNumber("11010519491231002XX"));
  EXPECT_FALSE(IdentityRules::isIdCardNumber("1101051949123100AX"));
  EXPECT_FALSE(IdentityRules::isIdCardNumber(""));
}

TEST_F(RealNameTest, AcceptedAfterLoginAndShownInTheNextLogin) {
  registerAccount(kPhone, "abcd");
  ASSERT_EQ(login(kPhone, "abcd").code(), 200);
  // Exactly 1800 seconds after the login is still in time; RefusedWithoutARecentLogin goes one
  // second further.
  clock_->advance(30 * 60);
  Answer a = verify("张三", "11010519491231002x");
  ASSERT_EQ(a.code(), 200) << a.body.dump();
  const auto user = login(kPhone, "abcd").body.at("user");
  EXPECT_EQ(user.at("idcardName"), "张三");
  // The number was sent with a small x but is recorded with a capital X.
  EXPECT_EQ(user.at("idcardNumber"), kValidId);
  EXPECT_EQ(user.at("isIdcardRecorded"), true);
  // The login just above renewed the time window, so this refusal comes from the recorded identity
  // alone.
  EXPECT_EQ(verify("李四", "440524188001010014").code(), 409) << "a recorded identity is not replaced";
}

TEST_F(RealNameTest, RefusedWithoutARecentLogin) {
  registerAccount(kPhone, "abcd");
  EXPECT_EQ(verify("张三", kValidId).exp(), "请先登录后再进行实名认证") << "registered but never logged in";
  ASSERT_EQ(login(kPhone, "abcd").code(), 200);
  clock_->advance(30 * 60 + 1);
  EXPECT_EQ(verify("张三", kValidId).exp(), "请先登录后再进行实名认证");
  // An unregistered phone gets the same message as one whose login is too old.
  EXPECT_EQ(verify("张三", kValidId, "13900139000").exp(), "请先登录后再进行实名认证");
  // None of the refused tries has recorded anything.
  EXPECT_EQ(login(kPhone, "abcd").body.at("user").at("isIdcardRecorded"), false);
}

TEST_F(RealNameTest, FormsAreChecked) {
  registerAccount(kPhone, "abcd");
  ASSERT_EQ(login(kPhone, "abcd").code(), 200);
  struct Case {
    std::string name, id;
    bool ok;
  };
  // Names of 2 to 20 characters pass, counted in characters and not bytes: 20 of these take 60
  // bytes in UTF-8, while 1 and 21 are refused. The accepted row comes last so that the refusals
  // run with no identity recorded yet.
  const Case cases[] = {
      {"张", kValidId, false},
      {"一二三四五六七八九十一二三四五六七八九十一", kValidId, false},
      {"", kValidId, false},
      {"张三", "110105194912310021", false},
      {"张三", "11010519491231002", false},
      {"张三", "", false},
      {"一二三四五六七八九十一二三四五六七八九十", kValidId, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " / " + c.id);
    Answer a = verify(c.name, c.id);
    if (c.ok) {
      EXPECT_EQ(a.code(), 200) << a.body.dump();
    } else {
      EXPECT_EQ(a.code(), 400);
      // The prefix match allows a different ending for a bad name and a bad number.
      EXPECT_TRUE(a.exp().rfind("请输入正确的", 0) == 0) << a.exp();
    }
  }
}

}  // namespace
}  // namespace server::testing
