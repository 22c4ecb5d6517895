/*
 * Runs GameDataStartup::Start on a test world and checks what it leaves behind: loaded tables and
 * save, and a locale switched to the right language. Each test seeds the store, calls Start, then
 * reads the shared locale, PlayerData and the store. The locale service has to be registered
 * before Start, which SetUp does for all tests here.
 */
#include <gtest/gtest.h>

#include "data/GameDataStartup.h"
#include "data/language/ApplicationLanguage.h"
#include "data/tables/TableError.h"
#include "engine/locale/JsonLocale.h"
#include "tests/data/DataTestFixture.h"

class Startup : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    locale = std::make_shared<engine::JsonLocale>(engine::JsonLocale::defaultDir(), "zh-CN");
    world->setService<engine::ILocale>(locale);
  }
  std::shared_ptr<engine::JsonLocale> locale;
};

TEST_F(Startup, LoadsTablesAndSaveAndShowsTextsInTheSavedLanguage) {
  store->setInt("PlayerLevel", 6);
  store->setString("PlayerLanguage", "en");
  GameDataStartup::Start(*world);
  EXPECT_TRUE(GameTables::IsLoaded());
  EXPECT_TRUE(PlayerData::IsLoaded());
  EXPECT_EQ(PlayerData::Level, 6);
  EXPECT_EQ(locale->language(), "en");
  EXPECT_EQ(ApplicationLanguage::Text_label_shop, "Shop");
  locale->setLanguage("zh-CN");
  EXPECT_EQ(ApplicationLanguage::Text_label_shop, "商店");
}

TEST_F(Startup, AChosenLanguageWinsOverTheSavedOneAndIsSaved) {
  // A chosen "fr" has no effect and the saved "en" stays; with nothing saved or chosen, the result
  // is zh-CN.
  const struct {
    const char* saved;   // nullptr: nothing saved yet
    const char* chosen;  // "": none on the command line
    const char* shown;
  } cases[] = {
      {nullptr, "en", "en"}, {"zh-CN", "en", "en"}, {"en", "zh-CN", "zh-CN"},
      {"en", "", "en"},      {"en", "fr", "en"},    {nullptr, "", "zh-CN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.saved ? c.saved : "(none)") + " / " + c.chosen);
    // The rows share one store, so the previous row's saved language has to go first.
    store->deleteKey("PlayerLanguage");
    if (c.saved) store->setString("PlayerLanguage", c.saved);
    locale->setLanguage("zh-CN");
    GameDataStartup::Start(*world, GameTables::DefaultDirectory(), c.chosen);
    EXPECT_EQ(locale->language(), c.shown);
    EXPECT_EQ(PlayerData::DefaultLanguage, c.shown);
    if (c.saved || *c.chosen) {
      EXPECT_EQ(store->getString("PlayerLanguage"), c.shown);
    }
  }
}

TEST_F(Startup, BrokenTablesStopTheStartBeforeTheSaveIsRead) {
  EXPECT_THROW(GameDataStartup::Start(*world, "/nonexistent/tables"), TableError);
  // The tables load first, so their exception leaves the save unread.
  EXPECT_FALSE(PlayerData::IsLoaded());
}
