/*
 * Checks the two locale JSON files against each other, against the game's key list and against the
 * layouts, then checks how ApplicationLanguage serves their texts. The LocaleFiles tests parse the
 * assets directly and need no world. The Language tests bind a JsonLocale to ApplicationLanguage,
 * whose texts are static and shared between tests, so a test that needs an unbound or empty state
 * has to create it first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "data/language/ApplicationLanguage.h"
#include "engine/locale/JsonLocale.h"
#include "tests/data/DataTestFixture.h"

namespace {

// A missing file is recorded as a failure with its code, but the function goes on because it must
// return a value; parsing the unreadable stream then throws and ends the test.
nlohmann::json LocaleFile(const std::string& code) {
  std::ifstream in(std::string(TM_ASSETS_DIR) + "/locale/" + code + ".json");
  EXPECT_TRUE(in.good()) << code;
  return nlohmann::json::parse(in);
}

// Returning a set ignores order and repeats, so translations may arrange their arguments freely:
// "{1} of {0}, {0}" gives {"{0}", "{1}"}.
std::set<std::string> Placeholders(const std::string& text) {
  std::set<std::string> out;
  static const std::regex re(R"(\{\d+\})");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) out.insert(it->str());
  return out;
}

class Language : public DataTest {};

}  // namespace

TEST(LocaleFiles, EveryGameKeyInBothLanguagesWithTheSamePlaceholders) {
  const nlohmann::json en = LocaleFile("en");
  const nlohmann::json zh = LocaleFile("zh-CN");
  for (const std::string& key : ApplicationLanguage::Keys()) {
    ASSERT_TRUE(en.contains(key)) << "en.json lacks " << key;
    ASSERT_TRUE(zh.contains(key)) << "zh-CN.json lacks " << key;
    const std::string e = en[key], z = zh[key];
    EXPECT_FALSE(e.empty()) << key;
    EXPECT_FALSE(z.empty()) << key;
    EXPECT_EQ(Placeholders(e), Placeholders(z)) << key;
  }
  std::set<std::string> enKeys, zhKeys;
  for (auto it = en.begin(); it != en.end(); ++it) enKeys.insert(it.key());
  for (auto it = zh.begin(); it != zh.end(); ++it) zhKeys.insert(it.key());
  // The loop above covers the keys the game knows; this also catches an extra key present in one
  // file alone.
  EXPECT_EQ(enKeys, zhKeys);
}

// Every caption key the layouts use is in both languages, and the game's own
// screens (as opposed to the publisher's Chinese panels) have no fixed captions.
TEST(LocaleFiles, LayoutCaptionsComeFromTheLocaleFiles) {
  const nlohmann::json en = LocaleFile("en");
  const nlohmann::json zh = LocaleFile("zh-CN");
  const std::set<std::string> gameScreens = {"GameScene.json", "LoadingView.json"};
  // Counts the captions found, so that the test cannot pass by walking layouts without a single
  // textKey.
  int keys = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(TM_ASSETS_DIR) + "/layouts")) {
    const std::string file = entry.path().filename().string();
    std::ifstream in(entry.path());
    // A std::function, because the lambda has to call itself for nested children.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& e) {
      if (auto it = e.find("textKey"); it != e.end()) {
        ++keys;
        EXPECT_TRUE(en.contains(*it) && zh.contains(*it)) << file << ": " << *it;
      }
      const auto text = e.find("text");
      // In the game's own screens a "text" field may exist but must be empty; other layouts may
      // hold fixed text.
      if (gameScreens.count(file) && text != e.end()) {
        EXPECT_EQ(*text, "") << file << ": " << e.value("name", "");
      }
      if (auto it = e.find("children"); it != e.end())
        for (const auto& c : *it) walk(c);
    };
    walk(nlohmann::json::parse(in));
  }
  EXPECT_GT(keys, 0);
}

TEST(LocaleFiles, TextsThatAreFormattedCarryTheirPlaceholders) {
  const nlohmann::json en = LocaleFile("en");
  for (const char* key : {"Text_description_wave_failed", "Text_description_new_wave", "Text_description_require_level",
                          "Text_description_lv", "Text_description_add_seconds", "Text_label_get_x_profit",
                          "Text_description_mission_tap_item", "Text_description_earning_each_sec"})
    EXPECT_EQ(Placeholders(en[key]), (std::set<std::string>{"{0}"})) << key;
  EXPECT_EQ(Placeholders(en["Text_description_wave_lost"]), (std::set<std::string>{"{0}", "{1}"}));
}

TEST_F(Language, TextsFollowTheLanguage) {
  // Drops any locale bound by an earlier test, so that the unbound fallback can be seen.
  ApplicationLanguage::ResetForTests();
  EXPECT_EQ(ApplicationLanguage::Text_label_shop, "Text_label_shop");  // no locale yet: the key shows
  engine::JsonLocale locale(engine::JsonLocale::defaultDir(), "zh-CN");
  ApplicationLanguage::Bind(locale);
  EXPECT_EQ(ApplicationLanguage::Text_label_shop, "商店");
  EXPECT_EQ(ApplicationLanguage::GetNameItem(30), "宇宙大爆炸");
  locale.setLanguage("en");
  EXPECT_EQ(ApplicationLanguage::Text_label_shop, "Shop");
  EXPECT_EQ(ApplicationLanguage::Text_description_not_enough_cash, "Not enough cash");
  EXPECT_EQ(ApplicationLanguage::GetNameItem(1), "Pea Shooter");
  // Item names run from 1 to 30; the numbers just outside give an empty string instead of failing.
  EXPECT_EQ(ApplicationLanguage::GetNameItem(0), "");
  EXPECT_EQ(ApplicationLanguage::GetNameItem(31), "");
  ApplicationLanguage::Bind(locale);  // binding again adds no second listener
  locale.setLanguage("zh-CN");
  EXPECT_EQ(ApplicationLanguage::Text_label_shop, "商店");
}

TEST_F(Language, RandomTextsComeFromTheirLists) {
  // The list is static and may still be filled by an earlier test; emptied, it shows that a random
  // pick from nothing gives "".
  ApplicationLanguage::TipsGame.clear();
  EXPECT_EQ(ApplicationLanguage::GetRandomTipsGame(), "");
  engine::JsonLocale locale(engine::JsonLocale::defaultDir(), "en");
  ApplicationLanguage::Bind(locale);
  std::set<std::string> tips, titles;
  // The size checks below need every entry drawn at least once, so the number of draws must stay
  // large compared with the lists.
  for (int i = 0; i < 300; ++i) {
    tips.insert(ApplicationLanguage::GetRandomTipsGame());
    titles.insert(ApplicationLanguage::GetRandomTitleNotification());
    EXPECT_FALSE(ApplicationLanguage::GetRandomDescriptionNotification().empty());
  }
  EXPECT_EQ(tips.size(), static_cast<size_t>(ApplicationLanguage::TipsGameCount));
  EXPECT_EQ(titles.size(), static_cast<size_t>(ApplicationLanguage::NotificationCount));
  EXPECT_TRUE(tips.count("Merge two turrets of the same level to make a stronger one."));
}
