#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "engine/audio/SilentAudio.h"
#include "engine/core/Engine.h"
#include "engine/host/DesktopServices.h"
#include "engine/host/HostSettingsError.h"
#include "engine/notify/RecordingNotifications.h"
#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "tests/support/engine/TempDir.h"

namespace {

using namespace engine;

struct Inbox : IHostListener {
  std::vector<std::string> messages;
  void OnCallback(const std::string& json) override { messages.push_back(json); }
};

TEST(DesktopServices, InstallsEveryServiceUnderTheDataRoot) {
  test::TempDir dir;
  std::ofstream(dir / "host.json") << R"({"appInfo": {"gameId": "8002", "userUrl": "http://old"}})";
  DesktopServiceOptions o;
  o.dataRoot = dir / "root";
  o.hostConfig = dir / "host.json";
  o.server = "http://127.0.0.1:9";
  o.localeDir = dir / "no-locale-here";
  o.openBrowser = false;
  {
    Engine e;
    DesktopServices s = DesktopServices::install(e, o);
    EXPECT_EQ(e.service<IKeyValueStore>(), s.store.get());
    ASSERT_NE(e.service<IProtectedStore>(), nullptr);
    ASSERT_NE(e.service<ILocale>(), nullptr);
    EXPECT_EQ(e.service<ILocale>()->text("Text_label_shop"), "Text_label_shop");  // no files: keys show
    ASSERT_NE(e.service<IUrlOpener>(), nullptr);
    EXPECT_NE(dynamic_cast<RecordingUrlOpener*>(e.service<IUrlOpener>()), nullptr);

    e.service<IKeyValueStore>()->setInt("PlayerDiamonds", 7);
    e.service<IProtectedStore>()->write("account_pwd", "pw");

    auto inbox = std::make_shared<Inbox>();
    auto* host = e.service<IHostRuntime>();
    host->newHelper()->setAndroudForVexaListener(inbox);
    host->inisdk();
    e.step(1.0 / 60);  // the pump delivers the app information
    ASSERT_EQ(inbox->messages.size(), 1u);
    EXPECT_EQ(inbox->messages[0], R"({"methed":"setappparam","gameId":"8002","userUrl":"http://127.0.0.1:9","gameUrl":"http://127.0.0.1:9"})");

    EXPECT_FALSE(host->getEntryData("x").empty());  // the RSA key is made on first use
    e.quit();
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "root" / "data" / "store.db"));
  EXPECT_TRUE(std::filesystem::exists(dir / "root" / "config" / "protected.key"));
  EXPECT_TRUE(std::filesystem::exists(dir / "root" / "config" / "host_rsa.pem"));

  Engine again;
  DesktopServices s = DesktopServices::install(again, o);
  EXPECT_EQ(s.store->getInt("PlayerDiamonds"), 7);
  EXPECT_EQ(s.secrets->read("account_pwd"), "pw");
}

TEST(DesktopServices, ABadHostSettingsFileIsAClearError) {
  test::TempDir dir;
  std::ofstream(dir / "host.json") << "[1,2]";
  DesktopServiceOptions o;
  o.dataRoot = dir.path();
  for (const auto& file : {dir / "host.json", dir / "absent.json"}) {
    o.hostConfig = file;
    Engine e;
    try {
      DesktopServices::install(e, o);
      ADD_FAILURE() << file;
    } catch (const std::runtime_error& err) {
      EXPECT_NE(std::string(err.what()).find(file.string()), std::string::npos) << err.what();
    }
  }
}

TEST(DesktopServices, HostSettingsWithoutAnAppInfoObjectAreRefused) {
  test::TempDir dir;
  const char* files[] = {
      "{}",
      R"({"appInfo": 5})",
      R"({"appInfo": [1]})",
      R"({"deviceToken": "t", "versionCode": 30, "gameId": "8002"})",
  };
  DesktopServiceOptions o;
  o.dataRoot = dir.path();
  o.hostConfig = dir / "host.json";
  for (const char* text : files) {
    SCOPED_TRACE(text);
    std::ofstream(dir / "host.json", std::ios::trunc) << text;
    Engine e;
    try {
      DesktopServices::install(e, o);
      ADD_FAILURE() << "accepted";
    } catch (const HostSettingsError& err) {
      const std::string what = err.what();
      EXPECT_NE(what.find((dir / "host.json").string()), std::string::npos) << what;
      EXPECT_NE(what.find("\"appInfo\""), std::string::npos) << what;
    }
  }
  std::ofstream(dir / "host.json", std::ios::trunc) << R"({"appInfo": {}})";
  Engine e;
  EXPECT_NO_THROW(DesktopServices::install(e, o)) << "an empty app information is the host's choice";
}

TEST(Notifications, ScheduleReplacesTheSameIdAndCancelRemovesIt) {
  RecordingNotifications n;
  n.schedule({.id = 0, .delaySeconds = 100, .title = "Come back", .text = "Coins wait", .largeIcon = "notify_icon_big"});
  n.schedule({.id = 1, .delaySeconds = 172900, .title = "t", .text = "x"});
  n.schedule({.id = 0, .delaySeconds = 50, .title = "Again", .text = "y"});
  ASSERT_EQ(n.scheduled().size(), 2u);
  EXPECT_EQ(n.scheduled()[1].title, "Again");
  n.cancel(0);
  n.cancel(0);
  n.cancel(1);
  EXPECT_TRUE(n.scheduled().empty());
}

TEST(SilentAudio, RecordsWhatWouldPlayAndHonoursTheSwitches) {
  SilentAudio a;
  a.playSound("merge_completed");
  a.setSoundOn(false);
  a.playSound("tap_on_button");
  a.playMusic("background");
  a.setMusicOn(false);
  EXPECT_EQ(a.music(), "");
  a.setMusicOn(true);  // the wanted music resumes
  EXPECT_EQ(a.music(), "background");
  EXPECT_EQ(a.sounds(), std::vector<std::string>{"merge_completed"});
}

TEST(SilentAudio, KeepsOnlyTheLatestSoundsButCountsThemAll) {
  // A day of headless play records tens of thousands of sounds.
  SilentAudio a;
  const size_t played = SilentAudio::kKeptSounds * 3 + 5;
  for (size_t i = 0; i < played; ++i) a.playSound("s" + std::to_string(i));
  a.setSoundOn(false);
  a.playSound("muted");
  EXPECT_EQ(a.soundCount(), played);
  ASSERT_EQ(a.sounds().size(), SilentAudio::kKeptSounds);
  EXPECT_EQ(a.sounds().front(), "s" + std::to_string(played - SilentAudio::kKeptSounds));
  EXPECT_EQ(a.sounds().back(), "s" + std::to_string(played - 1));
}

TEST(DesktopUrlOpener, OnlyWebUrlsWithoutControlCharacters) {
  struct Case {
    std::string url;
    bool ok;
  };
  const Case cases[] = {
      {"https://example.com/privacy?a=1&b=$(rm -rf ~);x", true},  // one argument, no shell: harmless
      {"http://127.0.0.1:8787/download", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https://example.com/\nsecond", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(DesktopUrlOpener::acceptable(c.url), c.ok) << c.url;
}

TEST(DesktopUrlOpener, PassesTheUrlAsOneArgumentWithoutAShell) {
  test::TempDir dir;
  const auto out = dir / "args";
  {
    std::ofstream script(dir / "xdg-open");
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << ".tmp'\n"
           << "mv '" << out.string() << ".tmp' '" << out.string() << "'\n";
  }
  std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
  const char* path = std::getenv("PATH");
  const std::string saved = path ? path : "";
  ::setenv("PATH", (dir.path().string() + ":" + saved).c_str(), 1);
  const std::string url = "https://example.com/a?b=1&c=$(touch " + (dir / "pwned").string() + ");d 'e'";
  const bool started = DesktopUrlOpener().openUrl(url);
  ::setenv("PATH", saved.c_str(), 1);
  ASSERT_TRUE(started);

  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < guard) std::this_thread::yield();
  std::ifstream in(out);
  std::string count, arg;
  std::getline(in, count);
  std::getline(in, arg);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(arg, url);
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

}  // namespace
