/*
 * Runs the free diamond pack from the video to the end of its wait. Start wires the pack's button
 * and starts a once-a-second routine; a rewarded video grants the diamonds, saves its time and
 * calls RefreshTime, which derives the lock and the remaining seconds from the saved time. Between
 * those derivations the routine merely counts _TimeForWaiting down, with _IsReadyUpdate telling it
 * that a wait is running and IsEnable that the shop is open.
 */
#include "game/shop/DiamondManager.h"

#include <string>

#include "ads/facade/AdManagerExtension.h"
#include "data/events/ActionEventDispatcher.h"
#include "data/save/ElapsedSince.h"
#include "data/save/PlayerData.h"
#include "data/save/UtcTimeText.h"
#include "engine/core/Engine.h"
#include "engine/locale/ILocale.h"
#include "engine/routine/Periodic.h"
#include "engine/routine/RoutineWait.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/ApplicationManager.h"
#include "game/earning/CurrencyEffects.h"
#include "game/earning/IEarningScreen.h"
#include "game/grid/GameManager.h"
#include "game/number/Helper.h"
#include "game/shop/DiamondItemView.h"
#include "game/shop/ShopView.h"
#include "game/shop/UIDiamondManager.h"

namespace {

// Whole seconds on both sides: the saved text has no fraction, so a wait
// taken at 12:01:59.5 still has a second to go.
int64_t WholeSeconds(int64_t millis) { return millis >= 0 ? millis / 1000 : -((-millis + 999) / 1000); }

}  // namespace

// The clock is cut to whole seconds first: a video saved at second 100 and asked about at 130,900
// ms counts as 30 s ago, which leaves 90 of the 120.
int DiamondManager::WaitSeconds(const std::string& savedText, int64_t nowMillis) {
  return static_cast<int>(ElapsedSince::RemainingWait(savedText, kWaitSeconds, WholeSeconds(nowMillis)));
}

void DiamondManager::Start() {
  if (_UiDiamondManager) {
    _UiDiamondManager->Init();
    if (DiamondItemView* pack = _UiDiamondManager->_ItemViewFree)
      pack->onBuy = [this](const IAPData& data) { WatchAdsForFreeDiamonds(data); };
  }
  InitUpdateTime();
  if (auto* locale = engine().service<engine::ILocale>())
    localeListener_ = locale->addLanguageListener([this] {
      // Only an unlocked pack shows a translated label. While it is locked the same text holds the
      // countdown, and UpdateState(true) would overwrite that and unlock the pack too early.
      if (_UiDiamondManager && _UiDiamondManager->_ItemViewFree && !_UiDiamondManager->_ItemViewFree->IsLocked)
        _UiDiamondManager->UpdateState(true);
    });
}

void DiamondManager::EnableHud() {
  if (ApplicationManager* app = ApplicationManager::InstanceIn(engine())) app->SetDialog(this);
  if (_UiDiamondManager && _UiDiamondManager->_TransformHud) _UiDiamondManager->_TransformHud->setActive(true);
  if (GameManager* grid = GameManager::InstanceIn(engine())) grid->DisableTouch();
  // The countdown stands still while the shop is closed, so _TimeForWaiting is out of date here
  // and has to be derived again.
  RefreshTime();
  IsEnable = true;
}

void DiamondManager::DisableHud() {
  if (ApplicationManager* app = ApplicationManager::InstanceIn(engine())) app->UnSetDialog(this);
  if (_UiDiamondManager && _UiDiamondManager->_TransformHud) _UiDiamondManager->_TransformHud->setActive(false);
  if (GameManager* grid = GameManager::InstanceIn(engine())) grid->EnableTouch();
  IsEnable = false;
}

void DiamondManager::InteractClose() {
  ShopView::Sound(engine(), AudioEnums::SoundId::TapOnButton);
  DisableHud();
}

void DiamondManager::RefreshTime() {
  const int64_t nowMillis = engine().clock().utcNowMillis();
  const int64_t now = WholeSeconds(nowMillis);
  // A video saved ahead of a clock set back starts its wait again now; left
  // alone, the pack would stay locked until the clock caught up.
  if (ElapsedSince::Measure(PlayerData::_LastTimeWatchAdsForFreeDiamonds, now, kWaitSeconds).clockMovedBack) {
    // With the present second as the video's time, the wait computed below is the full 120 s.
    PlayerData::_LastTimeWatchAdsForFreeDiamonds = UtcTimeText::Format(now);
    PlayerData::SaveLastTimeWatchAdsForFreeDiamonds();
  }
  const int wait = WaitSeconds(PlayerData::_LastTimeWatchAdsForFreeDiamonds, nowMillis);
  _TimeForWaiting = wait;
  _IsReadyUpdate = wait > 0;
  // ShowWait has to come before UpdateState: when the wait is 0, UpdateState replaces the time
  // just written with the watch label. In the other order an unlocked pack would show a zero time.
  ShowWait();
  if (_UiDiamondManager) _UiDiamondManager->UpdateState(wait == 0);
}

void DiamondManager::ShowWait() {
  if (_UiDiamondManager && _UiDiamondManager->_TextNextTimeViewFree)
    _UiDiamondManager->_TextNextTimeViewFree->text = std::string(Helper::ConvertToTime(_TimeForWaiting));
}

void DiamondManager::InitUpdateTime() {
  // A second routine would take two seconds off the count for each real one.
  if (IsUpdate) return;
  IsUpdate = true;
  startRoutine(UpdateTime());
}

engine::Routine DiamondManager::UpdateTime() {
  // Real time: the wait is on the wall clock, not the game's (pausable) time.
  engine::Periodic every(1, engine::TimeMode::Real);
  while (IsUpdate) {
    co_await every.next();
    // The loop keeps ticking through a closed shop or a finished wait, so reopening needs no
    // restart of the routine.
    if (!IsUpdate || !_IsReadyUpdate || !IsEnable) continue;
    // With 1 second left, one tick shows 0 and the next arrives here, where RefreshTime lets the
    // saved time decide whether the pack unlocks.
    if (_TimeForWaiting <= 0) {
      _TimeForWaiting = 0;
      _IsReadyUpdate = false;
      RefreshTime();
    } else {
      --_TimeForWaiting;
      ShowWait();
    }
  }
}

void DiamondManager::WatchAdsForFreeDiamonds(const IAPData& pack) {
  // The free pack shows no message when there is no video.
  if (!AdManagerExtension::IsRewardVideoAvailable(*this)) return;
  // Copied because the reward callback may run after the reference to the pack has ended.
  const int diamonds = pack.Value;
  AdManagerExtension::ExecuteRewardAds(
      *this,
      [this, diamonds] {
        Grant(diamonds);
        // The new time must be stored before RefreshTime reads it back; otherwise the old one
        // would leave the pack unlocked.
        PlayerData::_LastTimeWatchAdsForFreeDiamonds = UtcTimeText::Format(UtcTimeText::NowSeconds());
        PlayerData::SaveLastTimeWatchAdsForFreeDiamonds();
        RefreshTime();
      },
      nullptr);
}

// When the effects object exists, the diamonds are handed to it and the balance is not touched
// here, so they are not added twice. Without it the balance is raised, saved and announced
// directly.
void DiamondManager::Grant(int diamonds) {
  if (CurrencyEffects* effects = CurrencyEffects::InstanceIn(engine())) {
    const IEarningScreen* screen = engine().findObjectOfType<IEarningScreen>();
    effects->InstanceFxDiamonds({0, 0, 0}, screen ? screen->GetPositionHubDiamonds() : engine::Vec3{0, 0, 0}, diamonds);
    return;
  }
  PlayerData::Diamonds += diamonds;
  PlayerData::SaveDiamonds();
  if (auto* events = ActionEventDispatcher::InstanceIn(engine()))
    events->PostEvent(ActionEnums::ActionID::RefreshUIDiamonds);
}

void DiamondManager::OnApplicationPause(bool paused) {
  // The routine's count cannot be relied on across a pause, so the wait is taken from the saved
  // time again.
  if (!paused) RefreshTime();
}

void DiamondManager::OnSingletonDestroy() {
  // Ends the routine's loop the next time it wakes.
  IsUpdate = false;
  if (auto* locale = engine().service<engine::ILocale>(); locale && localeListener_ >= 0)
    locale->removeLanguageListener(localeListener_);
}
