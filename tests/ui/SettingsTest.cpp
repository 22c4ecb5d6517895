// The settings dialog of the real game scene, driven by touches.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/audio/SilentAudio.h"
#include "engine/locale/JsonLocale.h"
#include "engine/notify/RecordingNotifications.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/PanelManager.h"
#include "engine/view/Screen.h"
#include "tests/game/reward/RewardFixture.h"
#include "ui/UISettingsManager.h"

namespace {

// Reads the shipped translation file itself, so the expected texts follow the assets and are not
// copied into the tests. A missing or malformed file makes the parser throw, which fails the
// calling test and does not leave it with an empty list.
nlohmann::json LocaleFile(const std::string& code) {
  std::ifstream in(std::string(TM_ASSETS_DIR) + "/locale/" + code + ".json");
  return nlohmann::json::parse(in);
}

class Settings : public RewardFixture {
 protected:
  // The services are registered in the constructor, before a test calls StartRecorded, so the
  // scene already finds them when it starts its music and applies the saved switches.
  Settings() {
    audio = std::make_shared<engine::SilentAudio>();
    notifications = std::make_shared<engine::RecordingNotifications>();
    engine().setService<engine::IAudio>(audio);
    engine().setService<engine::INotifications>(notifications);
    engine().setService<engine::ILocale>(locale);
  }
  // An object that is missing counts as not shown, and so does one whose parent is hidden, because
  // the check covers the whole hierarchy.
  bool Shown(const std::string& name) {
    engine::GameObject* g = Find(name);
    return g && g->activeInHierarchy();
  }
  // Gives an empty string when the button, its "Text" child or the text component is missing, so a
  // broken layout fails the comparison and does not crash the test.
  std::string Caption(const std::string& button) {
    engine::GameObject* b = Find(button);
    engine::GameObject* label = b ? b->findChild("Text") : nullptr;
    auto* text = label ? label->getComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string();
  }
  int FrameRate() { return engine().subsystem<engine::Screen>().targetFrameRate(); }
  // Every text that shows in the scene now, by element name.
  std::multimap<std::string, std::string> VisibleTexts() {
    // A multimap, because several elements may carry the same name and each of their texts has to
    // be checked.
    std::multimap<std::string, std::string> out;
    std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& g) {
      // An inactive object hides everything below it, so the walk drops the whole branch here.
      if (!g.activeInHierarchy()) return;
      if (auto* t = g.getComponent<engine::Text>(); t && !t->text.empty()) out.emplace(g.name(), t->text);
      for (engine::Transform* c : g.transform().children()) walk(c->gameObject());
    };
    for (engine::GameObject* root : engine().rootObjects()) walk(*root);
    return out;
  }

  std::shared_ptr<engine::SilentAudio> audio;
  std::shared_ptr<engine::RecordingNotifications> notifications;
};

TEST_F(Settings, EachSwitchIsSavedAndTakesEffectAtOnce) {
  StartRecorded();
  EXPECT_EQ(audio->music(), "background");
  Touch("btnSettings");
  ASSERT_TRUE(Shown("UISettingsManagerHud"));
  EXPECT_FALSE(grid()._IsTouchReady);
  EXPECT_EQ(Caption("btnSound"), "On");

  Touch("btnSound");
  // The fallback is the opposite of the expected value, so a switch that saved nothing fails here.
  // The other store checks in this test work the same way.
  EXPECT_EQ(store().getInt("IsSoundOn", 1), 0);
  EXPECT_EQ(Caption("btnSound"), "Off");
  // The sound is then played directly on the audio service, so an unchanged count shows that the
  // service itself is muted, whoever asks for the sound.
  const size_t heard = audio->sounds().size();
  audio->playSound("coins");
  EXPECT_EQ(audio->sounds().size(), heard);

  Touch("btnMusic");
  EXPECT_EQ(store().getInt("IsMusicOn", 1), 0);
  EXPECT_EQ(audio->music(), "");
  Touch("btnMusic");
  EXPECT_EQ(audio->music(), "background");

  EXPECT_EQ(FrameRate(), 60);
  Touch("btnBattery");
  EXPECT_EQ(store().getInt("IsBatteryOn", 0), 1);
  EXPECT_EQ(FrameRate(), 30);
  EXPECT_EQ(Caption("btnBattery"), "On");

  // Two reminders are put in place first, so the press has something to cancel: the switch must
  // clear what is already scheduled as well as stop new ones.
  app().ScheduleRetentionNotifications();
  ASSERT_EQ(notifications->scheduled().size(), 2u);
  Touch("btnNotification");
  EXPECT_EQ(store().getInt("IsNotificationOn", 1), 0);
  EXPECT_TRUE(notifications->scheduled().empty());
  engine().setApplicationPaused(true);  // off: no reminders on leaving either
  EXPECT_TRUE(notifications->scheduled().empty());
  engine().setApplicationPaused(false);

  Touch("btnCloseSettings");
  EXPECT_FALSE(Shown("UISettingsManagerHud"));
  EXPECT_TRUE(grid()._IsTouchReady);
}

TEST_F(Settings, SavedSwitchesApplyWhenTheSceneStarts) {
  // The switches are set before the scene exists and no button is pressed, so the effects checked
  // below can come only from the start of the scene.
  Contains::IsSoundOn = false;
  Contains::IsMusicOn = false;
  Contains::IsBatteryOn = true;
  StartRecorded();
  EXPECT_EQ(audio->music(), "");
  audio->playSound("coins");
  EXPECT_TRUE(audio->sounds().empty());
  EXPECT_EQ(FrameRate(), 30);
  Touch("btnSettings");
  for (const char* b : {"btnSound", "btnMusic"}) EXPECT_EQ(Caption(b), "Off") << b;
  for (const char* b : {"btnBattery", "btnNotification"}) EXPECT_EQ(Caption(b), "On") << b;
}

TEST_F(Settings, TheMusicRestsWhileTheGameIsInTheBackground) {
  StartRecorded();
  engine().setApplicationPaused(true);
  EXPECT_EQ(audio->music(), "");
  engine().setApplicationPaused(false);
  EXPECT_EQ(audio->music(), "background");
  Contains::IsMusicOn = false;  // switched off meanwhile: coming back stays quiet
  engine().setApplicationPaused(true);
  engine().setApplicationPaused(false);
  EXPECT_EQ(audio->music(), "");
}

// With the game screen, the banner and a dialog open (the shop, then the
// settings themselves), the language switch leaves no text of the first
// language anywhere on the screen and no raw key; the choice is saved.
TEST_F(Settings, TheLanguageSwitchChangesEveryVisibleTextAndIsSaved) {
  const nlohmann::json en = LocaleFile("en"), zh = LocaleFile("zh-CN");
  // Holds only texts that differ between the two languages, since an identical one could not show
  // which language is on. Texts of one or two bytes are dropped too, so a caption such as "On"
  // needs its own check.
  std::map<std::string, std::string> englishOnly;  // English text -> key
  for (auto it = en.begin(); it != en.end(); ++it)
    if (zh.contains(it.key()) && zh[it.key()] != it.value() && it.value().get<std::string>().size() > 2)
      englishOnly[it.value()] = it.key();
  // A visible text fails if it is one of the English-only texts or begins with "Text_", the form
  // of a raw key. Searching backwards from position 0 can match only at the very start, so it
  // serves as a prefix test.
  auto expectChinese = [&](const char* when) {
    for (const auto& [name, text] : VisibleTexts()) {
      EXPECT_EQ(englishOnly.count(text), 0u) << when << ": " << name << " still shows \"" << text << "\"";
      EXPECT_NE(text.rfind("Text_", 0), 0u) << when << ": " << name << " shows the key " << text;
    }
  };
  // Counts elements, not different texts: two labels with the same English words add 2.
  auto english = [&] {
    int n = 0;
    for (const auto& [name, text] : VisibleTexts()) n += englishOnly.count(text) ? 1 : 0;
    return n;
  };

  StartRecorded();
  UISettingsManager& settings = *UISettingsManager::InstanceIn(engine());
  Touch("btnShop");
  app().AlertNoAdsAvailable();
  const int before = english();
  // Keeps the later checks from passing on an almost empty screen: more than five English texts
  // must be there before the switch.
  EXPECT_GT(before, 5);
  ASSERT_TRUE(settings.SetLanguage("zh-CN"));
  expectChinese("shop");
  ASSERT_TRUE(settings.SetLanguage("en"));
  EXPECT_EQ(english(), before - 1);  // all back but the banner, which went
  Touch("btnShopClose");

  Touch("btnSettings");
  ASSERT_TRUE(Shown("UISettingsManagerHud"));
  // A new banner is raised, as the first one went with the earlier switch; the empty Banner()
  // below then shows that the button clears it too.
  app().AlertNoAdsAvailable();
  Touch("btnLanguageZh");
  EXPECT_EQ(locale->language(), "zh-CN");
  EXPECT_EQ(store().getString("PlayerLanguage", ""), "zh-CN");
  EXPECT_EQ(PlayerData::DefaultLanguage, "zh-CN");
  EXPECT_EQ(ApplicationLanguage::Text_label_shop, "商店");
  EXPECT_EQ(Banner(), "");
  expectChinese("settings");
  EXPECT_EQ(Caption("btnSound"), "开");
  Touch("btnLanguageEn");
  EXPECT_EQ(store().getString("PlayerLanguage", ""), "en");
  EXPECT_EQ(Caption("btnSound"), "On");
}

// Feature dialogs open while the language changes show only the new language.
TEST_F(Settings, EveryDialogFollowsALanguageSwitchWhileOpen) {
  const nlohmann::json en = LocaleFile("en"), zh = LocaleFile("zh-CN");
  std::map<std::string, std::string> englishOnly;
  for (auto it = en.begin(); it != en.end(); ++it)
    if (zh.contains(it.key()) && zh[it.key()] != it.value() && it.value().get<std::string>().size() > 2)
      englishOnly[it.value()] = it.key();
  PlayerData::Level = 10;  // every feature open
  StartRecorded();
  UISettingsManager& settings = *UISettingsManager::InstanceIn(engine());
  for (const char* open : {"btnWheel", "btnEquipment", "btnMissions", "btnSpeedUp", "btnMoreCash", "btnExchange"}) {
    SCOPED_TRACE(open);
    // Each round returns to English before the dialog opens, so its texts are first filled in
    // English and the switch really happens while it is open.
    ASSERT_TRUE(settings.SetLanguage("en"));
    Touch(open);
    ASSERT_TRUE(settings.SetLanguage("zh-CN"));
    // One frame passes before the texts are read, so a view that refills its texts on update has
    // had its turn.
    stepFrames(1);
    for (const auto& [name, text] : VisibleTexts())
      EXPECT_EQ(englishOnly.count(text), 0u) << name << " still shows \"" << text << "\"";
    app().SetDialog(nullptr);  // closes the open one
    app().UnSetDialog(nullptr);
    stepFrames(2);
  }
}

TEST_F(Settings, TheAccountButtonOpensThePublishersAccountPanel) {
  StartRecorded();
  Touch("btnSettings");
  Touch("btnAccount");
  EXPECT_FALSE(Shown("UISettingsManagerHud"));
  EXPECT_NE(engine().subsystem<engine::PanelManager>().find(UISettingsManager::kAccountPanel), nullptr);
}

}  // namespace
