/*
 * Runs JsonLocale against a temporary directory of real language files, one JSON file per language
 * code. The fixture writes the files before each test, then a locale is built on the directory and
 * asked for texts while its language changes. Lookups fall back to the key itself, or to another
 * language once useOtherLanguages() has been called.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/locale/JsonLocale.h"
#include "engine/log/Logger.h"
#include "tests/support/engine/TempDir.h"

namespace {

using namespace engine;

struct LocaleFixture : ::testing::Test {
  test::TempDir dir;
  void SetUp() override {
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before a locale reads them. The number under "n" is there to be rejected as a text.
    std::ofstream(dir / "en.json") << R"({"Text_label_shop": "Shop", "Text_label_get": "Get {0} for {1}", "n": 5})";
    std::ofstream(dir / "zh-CN.json") << R"({"Text_label_shop": "商店"})";
    std::ofstream(dir / "broken.json") << "{";
  }
};

TEST_F(LocaleFixture, LooksUpTextsAndFallsBackToTheKeyWithOneWarning) {
  ScopedLogCapture logs;
  JsonLocale loc(dir.path(), "zh-CN");
  EXPECT_EQ(loc.text("Text_label_shop"), "商店");
  // en.json has this text, but by default a gap in zh-CN is not filled from another language. The
  // second lookup must not warn again.
  EXPECT_EQ(loc.text("Text_label_get"), "Text_label_get");
  EXPECT_EQ(loc.text("Text_label_get"), "Text_label_get");
  size_t warnings = 0;
  for (const auto& e : logs.sink().entries())
    if (e.level == LogLevel::Warn && e.text.find("Text_label_get") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1u);
  EXPECT_FALSE(loc.has("n"));  // not a text
}

TEST_F(LocaleFixture, ChangingLanguageNotifiesListenersAndBadCodesKeepTheCurrentOne) {
  JsonLocale loc(dir.path(), "zh-CN");
  std::vector<std::string> seen;
  // The listener looks a text up while it is being notified. Seeing "Shop" shows that the new
  // language is in place before listeners run.
  const int id = loc.addLanguageListener([&] { seen.push_back(loc.text("Text_label_shop")); });
  EXPECT_TRUE(loc.setLanguage("en"));
  EXPECT_EQ(seen, std::vector<std::string>{"Shop"});
  EXPECT_EQ(ILocale::format(loc.text("Text_label_get"), {"3", "$5"}), "Get 3 for $5");

  // In turn: no such file, a file that does not parse, a path leading out of the directory, and no
  // code at all. None of them may notify the listener.
  for (const char* bad : {"fr", "broken", "../en", ""}) {
    EXPECT_FALSE(loc.setLanguage(bad)) << bad;
    EXPECT_EQ(loc.language(), "en");
  }
  EXPECT_EQ(seen.size(), 1u);
  loc.removeLanguageListener(id);
  loc.setLanguage("zh-CN");
  EXPECT_EQ(seen.size(), 1u);
  // The list is sorted and goes by the files present, so "broken" appears although it cannot be
  // loaded.
  EXPECT_EQ(loc.languages(), (std::vector<std::string>{"broken", "en", "zh-CN"}));
}

TEST_F(LocaleFixture, AMissingStartLanguageIsAClearError) {
  try {
    JsonLocale loc(dir.path(), "fr");
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("fr.json"), std::string::npos);
  }
}

}  // namespace

TEST_F(LocaleFixture, WithOtherLanguagesAMissingTextShowsInAnotherLanguageAcrossChanges) {
  JsonLocale loc(dir.path(), "zh-CN");
  loc.useOtherLanguages();
  EXPECT_EQ(loc.text("Text_label_shop"), "商店");
  EXPECT_EQ(loc.text("Text_label_get"), "Get {0} for {1}");
  EXPECT_FALSE(loc.has("Text_label_get"));  // the language itself still lacks it
  // The locale started with a zh-CN file that lacked Text_only_zh. Finding it after the change to
  // English means the file was read again.
  std::ofstream(dir / "zh-CN.json") << R"({"Text_label_shop": "商店", "Text_only_zh": "只有中文"})";
  ASSERT_TRUE(loc.setLanguage("en"));
  EXPECT_EQ(loc.text("Text_only_zh"), "只有中文");
  EXPECT_EQ(loc.text("Text_nowhere"), "Text_nowhere");
}
