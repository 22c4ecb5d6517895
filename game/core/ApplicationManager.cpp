/*
 * Sets up the game scene's rules and tables, then keeps it tidy while it runs. Waking fills the
 * table pointers, which Start needs for the maximum level and the experience target before it
 * launches the clean-up routine. That routine runs for as long as _IsUpdate holds, and destruction
 * clears the flag. Going to the background saves progress and plans notifications, and coming back
 * cancels them. Dialog tracking, payments and banner messages are services other code calls on the
 * same object.
 */
#include "game/core/ApplicationManager.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "data/constants/GameConfig.h"
#include "data/events/ActionEventDispatcher.h"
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
#include "engine/log/Logger.h"
#include "engine/view/Screen.h"
#include "game/core/IDialog.h"
#include "game/core/TextFormat.h"
#include "game/message/MessageManager.h"
#include "game/number/Helper.h"

void ApplicationManager::OnSingletonAwake() {
  // Without loaded tables the pointers keep their values, and the readers below fall back: maximum
  // level 0, experience 0, item level 1.
  if (!GameTables::IsLoaded()) return;
  const GameTables& t = GameTables::Get();
  // Only null pointers are filled, so a table assigned before waking is kept.
  if (!_LevelData) _LevelData = &t.LevelData;
  if (!_ItemNodeGroupData) _ItemNodeGroupData = &t.ItemNodeGroupData;
  if (!_Unit) _Unit = &t.Unit;
  if (!_RandomReward) _RandomReward = &t.RandomReward;
  if (!_RandomTouchBox) _RandomTouchBox = &t.RandomTouchBox;
  if (!_RewardIcon) _RewardIcon = &t.RewardIcon;
}

void ApplicationManager::OnSingletonDestroy() {
  // Idle and enemy coins wait in memory for the next coin save; leaving the scene (or quitting) is the last chance.
  PlayerData::SaveCoins();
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
  // Depends on the player's current level, so it has to be called again whenever that level
  // changes.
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
    // Waits in real time, so the cycle does not depend on the game's time scale, which is 0 while
    // in the background.
    co_await engine::waitForSecondsRealtime(kCleanUpSeconds);
    // The flag may have cleared during the wait, so it is checked again before any work starts.
    if (!_IsUpdate) break;
    ++cleanUps_;
    engine().subsystem<engine::RenderCache>().requestRelease();
    // A few pooled objects a frame, so a big release never stalls one.
    while (PoolManager* pool = PoolManager::InstanceIn(engine())) {
      // A pass that releases fewer than the limit means nothing is left above the warm count. With
      // 20 surplus objects the passes release 8, 8 and 4, spread over three frames.
      if (pool->TrimAboveWarmCount(kTrimPerFrame) < kTrimPerFrame) break;
      co_await engine::nextFrame();
    }
  }
}

int ApplicationManager::CleanUpNow() {
  engine().subsystem<engine::RenderCache>().requestRelease();
  PoolManager* pool = PoolManager::InstanceIn(engine());
  // The huge limit makes this a single pass with no frame budget, unlike the cycle, so a large
  // surplus is released within this one call.
  return pool ? pool->TrimAboveWarmCount(1 << 30) : 0;
}

// --- background and foreground -----------------------------------------------------

void ApplicationManager::OnApplicationPause(bool paused) {
  if (paused) {
    // A phone may kill a backgrounded game without another call: write the coins still held in memory.
    PlayerData::SaveCoins();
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
  // The offset belongs to the given moment, so daylight saving time is included when it applies
  // then.
  return local.tm_gmtoff;
}

double ApplicationManager::RetentionDelaySeconds() const {
  const int64_t now = engine().wallClock().nowUnixMillis() / 1000;
  const int64_t offset = localOffsetSeconds ? localOffsetSeconds(now) : 0;
  const int64_t local = now + offset;
  // The double remainder keeps the time of day within 0..86399 even for a negative local time: -1
  // gives 86399, so the day starts at -86400.
  const int64_t dayStart = local - ((local % 86400) + 86400) % 86400;
  const int64_t endOfDay = dayStart + 86399;  // 23:59:59
  // At 20:00:00 local time the first part is 86399 - 72000 = 14399 seconds; at 23:59:59 it is 0
  // and only the push time remains.
  return static_cast<double>(endOfDay - local) + Contains::time_to_push;
}

void ApplicationManager::ScheduleRetentionNotifications() {
  auto* notifications = engine().service<engine::INotifications>();
  if (!notifications || !Contains::IsNotificationOn.Get()) return;
  const std::string title = ApplicationLanguage::GetRandomTitleNotification();
  const std::string text = ApplicationLanguage::GetRandomDescriptionNotification();
  // Both texts must exist, otherwise neither notification is scheduled.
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
  // The same content is scheduled a second time two days after the first. The separate id lets the
  // two be cancelled individually.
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

// --- dialogs and refusals ----------------------------------------------------------

void ApplicationManager::SetDialog(IDialog* dialog) {
  if (IsDialogEnable && _IDialog && _IDialog != dialog) {
    IDialog* open = _IDialog;
    // Cleared before the call because DisableHud may come back through UnSetDialog; the old dialog
    // is then already forgotten.
    _IDialog = nullptr;
    open->DisableHud();
  }
  // Recorded after the old dialog has closed, so a flag cleared during that close is set again for
  // the new one.
  _IDialog = dialog;
  IsDialogEnable = true;
}

void ApplicationManager::UnSetDialog(IDialog* dialog) {
  if (_IDialog == dialog) _IDialog = nullptr;
  IsDialogEnable = false;
}

void ApplicationManager::ShowMessage(const std::string& text) {
  if (MessageManager* banner = MessageManager::InstanceIn(engine())) banner->ShowMessage(text);
}

void ApplicationManager::AlertNoAdsAvailable() { ShowMessage(ApplicationLanguage::Text_description_no_more_ads); }

void ApplicationManager::AlertLevelRequire(int level) {
  // The level fills {0} in the localised pattern; a pattern that cannot be formatted is shown
  // unchanged.
  ShowMessage(TextFormat::Format(ApplicationLanguage::Text_description_require_level, level));
}

bool ApplicationManager::IsMinusCurrency(double value, int unit, CurrencyEnums::CurrencyId id) {
  using C = CurrencyEnums::CurrencyId;
  auto* events = ActionEventDispatcher::InstanceIn(engine());
  switch (id) {
    case C::Diamonds: {
      // The diamond balance is a plain count, so it is compared as unit 0 against a price that may
      // carry a larger unit.
      if (!Helper::CanAfford(PlayerData::Diamonds, 0, value, unit)) return false;
      // Affordable, so the price is below the int balance: whole diamonds.
      const double price = unit > 0 ? value * std::pow(1000.0, unit) : value;
      // A price of 2 in unit 1 is 2 * 1000 = 2000 diamonds. Fractions are cut off, and a negative
      // price takes nothing instead of adding to the balance.
      PlayerData::Diamonds -= static_cast<int>(std::max(0.0, price));
      PlayerData::SaveDiamonds();
      return true;
    }
    case C::Coca:
      // A refused payment returns before the save and the events, so neither happens unless the
      // price was paid.
      if (!Helper::Spend(PlayerData::Coca, PlayerData::CocaUnit, value, unit)) return false;
      PlayerData::SaveCoca();
      if (events) {
        events->PostEvent(ActionEnums::ActionID::RefreshUIDiamonds);
        events->PostEvent(ActionEnums::ActionID::RefreshUICoca);
      }
      return true;
    case C::Cash:
      if (!Helper::Spend(PlayerData::Coins, PlayerData::CoinUnit, value, unit)) return false;
      PlayerData::SaveCoins();
      return true;
    case C::Ads:
      return true;
    case C::Lock:
      return false;
  }
  // The switch has no default, so a value outside the enum, such as a bad cast, ends here and is
  // refused.
  engine::logError("IsMinusCurrency@@@unknown currency {}", static_cast<int>(id));
  return false;
}

void ApplicationManager::AlertNotEnoughCurrency(CurrencyEnums::CurrencyId id) {
  using C = CurrencyEnums::CurrencyId;
  switch (id) {
    case C::Diamonds: ShowMessage(ApplicationLanguage::Text_description_not_enough_diamonds); return;
    case C::Coca: ShowMessage(ApplicationLanguage::Text_description_not_enough_coca); return;
    case C::Cash: ShowMessage(ApplicationLanguage::Text_description_not_enough_cash); return;
    case C::Lock: ShowMessage(ApplicationLanguage::Text_description_locked); return;
    case C::Ads: return;
  }
}
