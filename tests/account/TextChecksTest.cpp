/*
 * Pins three text checks with tables of inputs: the account-name pattern, the search for banned
 * words, and the JSON verdict that combines them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "bridge/CommonUtil.h"

namespace {

// The whole text must match, so a trailing space or newline fails, and full-width letters do not
// count as letters. Two letters with 5 or 12 digits fall just outside the range.
TEST(TextChecks, TestRegAcceptsTwoLettersAndSixToElevenDigits) {
  const struct {
    const char* text;
    bool ok;
  } cases[] = {
      {"ab123456", true},       {"AB12345678901", true}, {"zZ0000000", true},
      {"ab12345", false},       {"a1234567", false},     {"ab123456789012", false},
      {"ab 123456", false},     {"ab-123456", false},    {"ab123456 ", false},
      {"", false},              {"abc123456", false},    {"ab12345a", false},
      {"ab123456\n", false},    {"１２", false},          {"ａb123456", false},
  };
  for (const auto& c : cases) EXPECT_EQ(CommonUtil::testReg(c.text), c.ok) << '"' << c.text << '"';
}

// "sb" is tried before "wx", and "wx" before "qq", so "qq and wx" reports "wx".
TEST(TextChecks, TestWarnWordFollowsTheWordListNotThePositionInTheText) {
  EXPECT_EQ(CommonUtil::testWarnWord("qq and wx"), std::optional<std::string>("wx"));
  EXPECT_EQ(CommonUtil::testWarnWord("wx sb"), std::optional<std::string>("sb"));
  EXPECT_EQ(CommonUtil::testWarnWord("myqq"), std::optional<std::string>("qq"));
  EXPECT_EQ(CommonUtil::testWarnWord("SB WX QQ"), std::nullopt) << "case-sensitive";
  EXPECT_EQ(CommonUtil::testWarnWord(""), std::nullopt);
  EXPECT_EQ(CommonUtil::testWarnWord(std::optional<std::string_view>()), std::nullopt);
}

// "sb12" fails both checks and reports the format, so the format check runs last and overwrites
// the word message.
TEST(TextChecks, TestNickIsLegalReportsTheLastFailingCheck) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"ab123456", R"({"r":true})"},
      {"ab12", R"({"r":false,"m":"账号格式错误"})"},
      {"qq123456", R"({"r":false,"m":"含有敏感字符qq"})"},
      {"sb12", R"({"r":false,"m":"账号格式错误"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(CommonUtil::testNickIsLegal(c.text).dump(), c.expected) << c.text;
}

}  // namespace
