#include "game/core/ApplicationManager.h"

#include <ctime>

#include "data/constants/GameConfig.h"
#include "data/language/ApplicationLanguage.h"
#include "data/pool/PoolManager.h"
#include "data/save/Contains.h"
#include "data/save/PlayerData.h"
#include "data/save/UtcTimeText.h"
#include "data/tables/GameTables.h"
#include "engine/core/Engine.h"
#include "engine/notify/INotifications.h"
#include "engine/routine/RoutineWait.h"
#include "engine/view/RenderCache.h"
#include "engine/view/Screen.h"

void ApplicationManager::OnSingletonAwake() {
  if (!GameTables::IsLoaded()) return;
  const GameTables& t = GameTables::Get();
  if (!_LevelData) _LevelData = &t.LevelData;
  if (!_ItemNodeGroupData) _ItemNodeGroupData = &t.ItemNodeGroupData;
  if (!_Unit) _Unit = &t.Unit;
  if (!_RandomReward) _RandomReward = &t.RandomReward;
  if (!_RandomTouchBox) _RandomTouchBox = &t.RandomTouchBox;
  if (!_RewardIcon) _RewardIcon = &t.RewardIcon;
}

void ApplicationManager::OnSingletonDestroy() {
  _IsUpdate = false;
  IsGameReady = false;
}

void ApplicationManager::Start() {
  GameConfig::_DefaultNumberBaseActive = DefaultNumberBaseActive;
  GameConfig::_NumberBasePlusForEachLevel = NumberBasePlusForEachLevel;
  GameConfig::_MaxNumberBaseActiveForEarning = MaxNumberBaseActiveForEarning;
  GameConfig::_DiamondBuySpeedUp = DiamondBuySpeedUp;
  GameConfig::_MaxLevel = _LevelData ? _LevelData->GetMaxLevel() : 0;
  engine().subsystem<engine::Screen>().setTargetFrameRate(Contains::IsBatteryOn.Get() ? 30 : 60);
  _IsUpdate = true;
  IsGameReady = false;
  LoadLevelParameter();
  startRoutine(CleanUpCycle());
}

void ApplicationManager::LoadLevelParameter() {
  Contains::ExpNeedReach = _LevelData ? _LevelData->GetExpWithLevel(PlayerData::Level) : 0;
}

int ApplicationManager::GetRandomItemReward() const {
  return _RandomReward ? _RandomReward->GetRandomItemLevel(PlayerData::LastLevelUnlocked) : 1;
}

int ApplicationManager::GetRandomItemTouchBox() const {
  return _RandomTouchBox ? _RandomTouchBox->GetRandomItemLevel(PlayerData::LastLevelUnlocked) : 1;
}

// --- clean-up -------------------------------------------------------------------

engine::Routine ApplicationManager::CleanUpCycle() {
  while (_IsUpdate) {
    co_await engine::waitForSecondsRealtime(kCleanUpSeconds);
    if (!_IsUpdate) break;
    ++cleanUps_;
    engine().subsystem<engine::RenderCache>().requestRelease();
    // A few pooled objects a frame, so a big release never stalls one.
    while (PoolManager* pool = PoolManager::InstanceIn(engine())) {
      if (pool->TrimAboveWarmCount(kTrimPerFrame) < kTrimPerFrame) break;
      co_await engine::nextFrame();
    }
  }
}

int ApplicationManager::CleanUpNow() {
  engine().subsystem<engine::RenderCache>().requestRelease();
  PoolManager* pool = PoolManager::InstanceIn(engine());
  return pool ? pool->TrimAboveWarmCount(1 << 30) : 0;
}

// --- background and foreground -----------------------------------------------------

void ApplicationManager::OnApplicationPause(bool paused) {
  if (paused) {
    PlayerData::_LastTimeOnline = UtcTimeText::Format(engine().wallClock().nowUnixMillis() / 1000);
    PlayerData::SaveLastTimeOnline();
    ScheduleRetentionNotifications();
    engine().clock().setTimeScale(0);
  } else {
    engine().clock().setTimeScale(1);
    CancelRetentionNotifications();
  }
}

int64_t ApplicationManager::SystemLocalOffset(int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_gmtoff;
}

double ApplicationManager::RetentionDelaySeconds() const {
  const int64_t now = engine().wallClock().nowUnixMillis() / 1000;
  const int64_t offset = localOffsetSeconds ? localOffsetSeconds(now) : 0;
  const int64_t local = now + offset;
  const int64_t dayStart = local - ((local % 86400) + 86400) % 86400;
  const int64_t endOfDay = dayStart + 86399;  // 23:59:59
  return static_cast<double>(endOfDay - local) + Contains::time_to_push;
}

void ApplicationManager::ScheduleRetentionNotifications() {
  auto* notifications = engine().service<engine::INotifications>();
  if (!notifications || !Contains::IsNotificationOn.Get()) return;
  const std::string title = ApplicationLanguage::GetRandomTitleNotification();
  const std::string text = ApplicationLanguage::GetRandomDescriptionNotification();
  if (title.empty() || text.empty()) return;
  engine::LocalNotification n;
  n.title = title;
  n.text = text;
  n.color = engine::Color::rgba8(255, 68, 68, 255);
  n.playSound = n.vibrate = n.lights = true;
  n.largeIcon = "notify_icon_big";
  n.sound = "notification_sound";
  n.channel = "default";
  const double delay = RetentionDelaySeconds();
  n.id = kRetentionId;
  n.delaySeconds = delay;
  notifications->schedule(n);
  n.id = kRetentionLaterId;
  n.delaySeconds = delay + kRetentionLaterSeconds;
  notifications->schedule(n);
}

void ApplicationManager::CancelRetentionNotifications() {
  if (auto* notifications = engine().service<engine::INotifications>()) {
    notifications->cancel(kRetentionId);
    notifications->cancel(kRetentionLaterId);
  }
}
