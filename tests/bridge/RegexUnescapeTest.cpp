/*
 * Runs a table of escaped inputs through RegexUnescape::unescape, which gives the decoded UTF-8
 * text, or no value and a reason when an escape is malformed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "bridge/RegexUnescape.h"

namespace {

struct Row {
  const char* in;
  // An empty string is a valid result and differs from nullopt. std::string can also hold a
  // decoded NUL.
  std::optional<std::string> out;  // none: malformed
};

TEST(RegexUnescape, Table) {
  using namespace std::string_literals;
  // The s suffix keeps embedded NULs that a plain literal would cut off. A surrogate pair becomes
  // one character: D83D DE00 is 0x10000 + 0xF400 + 0x200 = U+1F600.
  const Row rows[] = {
      {R"(http:\/\/127.0.0.1:8787)", "http://127.0.0.1:8787"},
      {"plain", "plain"},
      {"", ""},
      {R"(\x41\x7a)", "Az"},
      {R"(\xE9)", "\xC3\xA9"},  // U+00E9 as UTF-8
      {R"(\u4E2D\u6587)", "中文"},
      {R"(\u4e2d)", "中"},
      {R"(\uD83D\uDE00)", "\xF0\x9F\x98\x80"},
      {R"(\101\60)", "A0"},
      {R"(\0)", "\0"s},
      {R"(\1011)", "A1"},  // three octal digits at most
      {R"(\08)", "\0"s "8"},
      {R"(\a\b\t\n\v\f\r\e)", "\a\b\t\n\v\f\r\x1B"},
      {R"(\cJ\cj\c@)", "\n\n\0"s},
      {R"(\q\/\\\.)", "q/\\."},  // unknown escapes lose the backslash
      {R"(\中)", "中"},
      // malformed
      {R"(http:\/\/h\)", std::nullopt},
      {R"(\x4)", std::nullopt},
      {R"(\xZZ)", std::nullopt},
      {R"(\u4E2)", std::nullopt},
      {R"(\u12G4)", std::nullopt},
      {R"(\c)", std::nullopt},
      {R"(\c1)", std::nullopt},
      {R"(\uD83D)", std::nullopt},
      {R"(\uDE00x)", std::nullopt},
  };
  for (const auto& row : rows) {
    std::string why;
    const auto got = RegexUnescape::unescape(row.in, &why);
    EXPECT_EQ(got, row.out) << row.in;
    if (!row.out) {
      EXPECT_FALSE(why.empty()) << row.in;
    }
  }
}

}  // namespace
