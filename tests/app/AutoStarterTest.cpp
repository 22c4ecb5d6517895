// The start-screen bot's own pieces: the accounts it draws pass the server's
// checks, and it reads only its own registration code from the SMS outbox.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/AutoStarter.h"
#include "server/IdentityRules.h"

namespace {

// Every seed from 0 to 199 must give an account that the server's own rules accept, as the bot has
// no way to correct a refused one by hand.
TEST(AutoStarterTest, DrawnAccountsPassTheServersChecksAndRepeatWithTheSeed) {
  std::set<std::string> names;
  for (long long seed = 0; seed < 200; ++seed) {
    auto rng = AutoStarter::RngFor(seed);
    const AutoStarter::Account a = AutoStarter::MakeAccount(rng);
    SCOPED_TRACE(a.name);
    EXPECT_TRUE(server::IdentityRules::isMainlandMobile(a.name));
    EXPECT_TRUE(server::IdentityRules::isIdCardNumber(a.idNumber)) << a.idNumber;
    // A mainland ID number may end in X and still be valid, so the rule check above is not enough
    // for a field that takes digits.
    EXPECT_EQ(a.idNumber.find_first_not_of("0123456789"), std::string::npos) << "the field takes digits only";
    EXPECT_GE(a.password.size(), 8u);
    const auto chars = server::IdentityRules::characterCount(a.idName);
    EXPECT_TRUE(chars >= 2 && chars <= 20) << a.idName;
    names.insert(a.name);
    // A fresh generator from the same seed, because the first one has already been drawn from.
    auto again = AutoStarter::RngFor(seed);
    const AutoStarter::Account b = AutoStarter::MakeAccount(again);
    EXPECT_EQ(b.name, a.name);
    EXPECT_EQ(b.password, a.password);
  }
  // The set drops repeats, so 200 entries mean that no two seeds share a phone number.
  EXPECT_EQ(names.size(), 200u);
}

TEST(AutoStarterTest, ReadsItsOwnLatestRegistrationCodeFromTheOutbox) {
  const std::string phone = "13812345678";
  struct Case {
    const char* why;
    std::string outbox;
    std::string code;
  };
  // A line counts when both the whole phone number and the registration tag match, and the last
  // such line wins. The longer number 138123456789 begins with ours, so a bare prefix match would
  // wrongly return 555555. In the line without a code, the 300 of the validity must not be taken
  // for one.
  const Case cases[] = {
      {"empty outbox", "", ""},
      {"one line", "2026-12-23 15:40:00 SMS to 13812345678 [REGISTERATION]: code 483920 (valid 300 s)\n", "483920"},
      {"the latest of two",
       "2026-12-23 15:40:00 SMS to 13812345678 [REGISTERATION]: code 111111 (valid 300 s)\n"
       "2026-12-23 15:41:00 SMS to 13812345678 [REGISTERATION]: code 222222 (valid 300 s)\n",
       "222222"},
      {"another phone's code is not ours",
       "2026-12-23 15:40:00 SMS to 13812345678 [REGISTERATION]: code 111111 (valid 300 s)\n"
       "2026-12-23 15:41:00 SMS to 13912345678 [REGISTERATION]: code 999999 (valid 300 s)\n",
       "111111"},
      {"a password-reset code is not a registration code",
       "2026-12-23 15:40:00 SMS to 13812345678 [RESET_PASSWORD]: code 777777 (valid 300 s)\n", ""},
      {"a longer number that starts with ours",
       "2026-12-23 15:40:00 SMS to 138123456789 [REGISTERATION]: code 555555 (valid 300 s)\n", ""},
      {"a line without digits", "2026-12-23 15:40:00 SMS to 13812345678 [REGISTERATION]: code (valid 300 s)", ""},
      {"no newline at the end", "x SMS to 13812345678 [REGISTERATION]: code 123456", "123456"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(AutoStarter::CodeInOutbox(c.outbox, phone), c.code);
  }
}

// Neither path can hold a code: one yields bytes without end, the other does not exist. Both must
// return an empty string, as an outbox without a message does.
TEST(AutoStarterTest, AnOutboxPathThatIsNoOutboxGivesNoCodeAndEnds) {
  // A device that never ends once made the read grow until memory ran out.
  EXPECT_EQ(AutoStarter::CodeInOutboxFile("/dev/zero", 0, "13812345678"), "");
  EXPECT_EQ(AutoStarter::CodeInOutboxFile("/no/such/outbox.txt", 0, "13812345678"), "");
}

}  // namespace
