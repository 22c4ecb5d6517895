/*
 * Tests what the application manager does around play: going to the background and back, saving,
 * reminders, frame rate and the regular clean-up. The tests start the whole scene, then pause the
 * engine or step frames. Time and notifications are replaced by controllable versions, so hours
 * and days pass without waiting. Settings and services are put in place before the scene starts,
 * because the manager works from them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/pool/PoolManager.h"
#include "engine/locale/JsonLocale.h"
#include "engine/notify/DesktopNotifications.h"
#include "engine/notify/RecordingNotifications.h"
#include "engine/view/RenderCache.h"
#include "engine/view/Screen.h"
#include "tests/game/grid/GridFixture.h"

namespace {

class ApplicationManagerTest : public GridFixture {
 protected:
  // The recorder keeps reminders in a list instead of showing them. The texts are bound from the
  // English locale so that the reminders have a title and a body to check.
  ApplicationManagerTest() {
    notifications = std::make_shared<engine::RecordingNotifications>();
    engine().setService<engine::INotifications>(notifications);
    locale = engine::JsonLocale::loadOrEmpty(engine::JsonLocale::defaultDir(), "en");
    ApplicationLanguage::Bind(*locale);
  }
  // The language texts are static and would otherwise carry over into the next test.
  ~ApplicationManagerTest() override { ApplicationLanguage::ResetForTests(); }

  ApplicationManager& app() { return *ApplicationManager::InstanceIn(engine()); }

  std::shared_ptr<engine::RecordingNotifications> notifications;
  std::shared_ptr<engine::JsonLocale> locale;
};

TEST_F(ApplicationManagerTest, BackgroundSavesLastOnlineStopsTimeAndSchedulesTwoReminders) {
  StartScene();
  // A fixed offset makes the result independent of the time zone of the machine running the test.
  app().localOffsetSeconds = [](int64_t) -> int64_t { return 8 * 3600; };  // UTC+8
  wall().set(kStartMillis + 3600 * 1000);  // 01:00 UTC = 09:00 local
  engine().setApplicationPaused(true);

  // The saved time is in UTC, while the reminders below are reckoned from the local day.
  EXPECT_EQ(store().getString("PlayerTimeOnline", ""), "01/01/2026 01:00:00");
  EXPECT_EQ(PlayerData::_LastTimeOnline, "01/01/2026 01:00:00");
  EXPECT_EQ(engine().clock().timeScale(), 0);
  const auto scheduled = notifications->scheduled();
  ASSERT_EQ(scheduled.size(), 2u);
  // 09:00:00 to 23:59:59 local is 53,999 s, then the push time.
  const double delay = 53999 + Contains::time_to_push;
  EXPECT_EQ(scheduled[0].id, 0);
  EXPECT_DOUBLE_EQ(scheduled[0].delaySeconds, delay);
  EXPECT_EQ(scheduled[1].id, 1);
  // The second reminder follows the first by 172,800 s, which is two days.
  EXPECT_DOUBLE_EQ(scheduled[1].delaySeconds, delay + 172800);
  for (const auto& n : scheduled) {
    EXPECT_FALSE(n.title.empty());
    EXPECT_FALSE(n.text.empty());
    EXPECT_EQ(n.largeIcon, "notify_icon_big");
    EXPECT_EQ(n.sound, "notification_sound");
    EXPECT_EQ(n.channel, "default");
    EXPECT_EQ(n.color, engine::Color::rgba8(255, 68, 68, 255));
  }

  // Coming back restarts time and withdraws both reminders, since the player no longer needs them.
  engine().setApplicationPaused(false);
  EXPECT_EQ(engine().clock().timeScale(), 1);
  EXPECT_TRUE(notifications->scheduled().empty());
}

TEST_F(ApplicationManagerTest, CoinsHeldInMemoryAreWrittenWhenTheGameGoesAwayOrTheSceneEnds) {
  StartScene();
  PlayerData::Coins = 1234;  // idle earnings are added without a save
  PlayerData::CoinUnit = 0;
  // Makes sure the amount is not in the store yet, so the check after the pause proves that the
  // pause wrote it.
  ASSERT_NE(store().getString("PlayerCoins", ""), "1234");
  engine().setApplicationPaused(true);
  EXPECT_DOUBLE_EQ(std::stod(store().getString("PlayerCoins", "0")), 1234);
  engine().setApplicationPaused(false);

  PlayerData::Coins = 5678;
  // Loading an empty scene tears down the game scene without a pause, which is the second way the
  // coins must reach the store. The load is given two frames to take effect.
  engine().scenes().addScene(9, "Empty", [](engine::Engine&) {});
  engine().scenes().loadScene("Empty");
  stepFrames(2);
  EXPECT_DOUBLE_EQ(std::stod(store().getString("PlayerCoins", "0")), 5678);
}

TEST_F(ApplicationManagerTest, AReminderDueWhileMinimisedShowsOnTheDesktopOnceAndNotAfterComingBack) {
  double now = 0;
  std::vector<std::vector<std::string>> shown;
  // The service gets its clock and its way of starting a command from the test. Moving now forward
  // makes a reminder due, and returning true reports the command as started, so nothing appears on
  // the real desktop.
  auto desktop = std::make_shared<engine::DesktopNotifications>(
      [&now] { return now; }, [&shown](const std::vector<std::string>& argv, std::string&) {
        shown.push_back(argv);
        return true;
      });
  engine().setService<engine::INotifications>(desktop);
  StartScene();
  engine().setApplicationPaused(true);
  const auto scheduled = desktop->scheduled();
  ASSERT_EQ(scheduled.size(), 2u);
  // One second before the first reminder is due, nothing may be shown yet.
  now += scheduled[0].delaySeconds - 1;
  stepFrames(1);
  EXPECT_TRUE(shown.empty());
  now += 1;
  // Several frames run after the due time to show that the reminder is not repeated on each one.
  stepFrames(3);
  ASSERT_EQ(shown.size(), 1u);
  // The title and the text are the last two arguments of the command, in that order.
  EXPECT_EQ(shown[0].back(), scheduled[0].text);
  EXPECT_EQ(shown[0][shown[0].size() - 2], scheduled[0].title);

  engine().setApplicationPaused(false);
  // Four days on, the second reminder would be long overdue if it were still scheduled.
  now += 172800 * 2;
  stepFrames(1);
  EXPECT_EQ(shown.size(), 1u) << "the later reminder was cancelled when the game came back";
}

TEST_F(ApplicationManagerTest, RemindersOnlyWhenNotificationsAreOn) {
  Contains::IsNotificationOn = false;
  StartScene();
  engine().setApplicationPaused(true);
  EXPECT_TRUE(notifications->scheduled().empty());
  // The setting holds back only the reminders; the time of leaving is still saved.
  EXPECT_FALSE(store().getString("PlayerTimeOnline", "").empty());
}

TEST_F(ApplicationManagerTest, FrameRateFollowsTheBatterySaver) {
  // The scene is started again for each setting, because the frame rate is checked right after a
  // start: 30 with the saver on, 60 with it off.
  for (bool saver : {false, true}) {
    Contains::IsBatteryOn = saver;
    StartScene();
    EXPECT_EQ(engine().subsystem<engine::Screen>().targetFrameRate(), saver ? 30 : 60);
    EXPECT_EQ(GameConfig::_MaxLevel, GameTables::Get().LevelData.GetMaxLevel());
    EXPECT_EQ(Contains::ExpNeedReach, GameTables::Get().LevelData.GetExpWithLevel(PlayerData::Level));
  }
}

TEST_F(ApplicationManagerTest, CleanUpEvery15sReleasesPooledObjectsAboveTheirWarmCount) {
  StartScene();
  PoolManager& pool = *PoolManager::InstanceIn(engine());
  // The count before any turret is taken out is the level the clean-up must return to.
  const size_t warm = pool.IdleCount(PoolEnums::PoolId::Item_9);
  // Twenty extra turrets out and back: the pool now holds more than it warmed.
  std::vector<engine::GameObject*> out;
  for (int i = 0; i < 20; ++i) out.push_back(pool.GetPools(PoolEnums::PoolId::Item_9, true));
  for (auto* go : out) pool.SetPools(PoolEnums::PoolId::Item_9, go);
  // Taking out more than were warmed made the pool create the rest, and all twenty are now idle in
  // it.
  EXPECT_EQ(pool.IdleCount(PoolEnums::PoolId::Item_9), 20u);
  const uint64_t asked = engine().subsystem<engine::RenderCache>().requests();

  // 13 s on top of the first second stays just under the 15 s interval. The loop below then steps
  // frame by frame to stop right at the clean-up, with 120 frames as its limit.
  stepFrames(13 * 60);  // the scene started about a second ago
  EXPECT_EQ(app().CleanUpCycles(), 0);
  int frames = 0;
  while (app().CleanUpCycles() == 0 && frames < 120) {
    stepFrames(1);
    ++frames;
  }
  EXPECT_EQ(app().CleanUpCycles(), 1);
  // One clean-up asks the render cache to release once.
  EXPECT_EQ(engine().subsystem<engine::RenderCache>().requests(), asked + 1);
  // A few objects a frame, never all at once.
  EXPECT_GT(pool.IdleCount(PoolEnums::PoolId::Item_9), warm);
  // The surplus goes over the next frames, which spreads the cost of destroying objects. The pool
  // must stop at its warm count and not empty itself.
  stepFrames(10);
  EXPECT_EQ(pool.IdleCount(PoolEnums::PoolId::Item_9), warm);
  EXPECT_EQ(pool.IdleAboveWarmCount(), 0u);
}

}  // namespace
