/*
 * Works out the pay for time away, holds it as one pending amount and pays it out. Start, when
 * LoadOnStart is set, waits a frame and hands the current profit to EnableOfflineProfit, which
 * sets pending_ and opens the dialog. CompletedWatchAds and BuyWithDiamonds multiply the amount
 * and then go through DisableOfflineManager, the single place that pays. pending_ guards these
 * three, so after one of them has paid the others do nothing until a new amount is computed.
 */
#include "features/OfflineManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/constants/GameConfig.h"
#include "data/enums/ActionEnums.h"
#include "data/enums/AudioEnums.h"
#include "data/events/ActionManagerExtension.h"
#include "data/save/ElapsedSince.h"
#include "data/save/PlayerData.h"
#include "data/save/UtcTimeText.h"
#include "data/tables/GameTables.h"
#include "data/enums/CurrencyEnums.h"
#include "game/core/ApplicationManager.h"
#include "features/UIOfflineManager.h"
#include "engine/routine/RoutineWait.h"
#include "game/earning/CurrencyEffects.h"
#include "game/earning/EarningManager.h"
#include "game/grid/GameManager.h"
#include "game/number/Helper.h"
#include "game/number/NumberText.h"
#include "game/sound/GameSound.h"

OfflineManager::OfflineManager() {
  // Without loaded tables the rows stay empty, which later counts as zero seconds, so nothing is
  // offered.
  if (GameTables::IsLoaded()) _OfflineData = GameTables::Get().OfflineData;
}

void OfflineManager::Start() {
  if (LoadOnStart) startRoutine(LoadRevenueOffline());
}

// A frame later, so the grid's items have registered their profit.
engine::Routine OfflineManager::LoadRevenueOffline() {
  co_await engine::nextFrame();
  if (auto* earnings = EarningManager::InstanceIn(engine()))
    EnableOfflineProfit(earnings->_RealProfitPerSec, earnings->_RealProfitUnit);
}

bool OfflineManager::EnableOfflineProfit(double profitPerSec, int profitUnit) {
  IsWatchAdsCompleted = false;
  pending_ = false;
  _RevenueOffline = 0;
  _RevenueUnit = 0;
  const int64_t now = engine().wallClock().nowUnixMillis() / 1000;
  // An unreadable time, or one ahead of a clock set back, earns nothing and is replaced by now.
  const ElapsedSince since =
      ElapsedSince::Measure(PlayerData::_LastTimeOnline, now, std::numeric_limits<int64_t>::max());
  const double away = since.unreadable ? 0.0 : static_cast<double>(since.seconds);
  const double seconds = _OfflineData.rows.empty() ? 0.0 : _OfflineData.GetMaxSeconds(away);
  // A profit of 0.9 at unit 0 is refused, while 0.9 at unit 1 passes. On refusal the stored time
  // moves to now just when it was unusable; otherwise it is saved unchanged.
  if (seconds <= 0 || !std::isfinite(profitPerSec) || (std::trunc(profitPerSec) == 0 && profitUnit == 0)) {
    if (since.unreadable || since.clockMovedBack) PlayerData::_LastTimeOnline = UtcTimeText::Format(now);
    PlayerData::SaveLastTimeOnline();
    return false;
  }
  // Whole hours pick the share: 7000 s counts as 1 hour. At a share of 0.1 that pays 700 effective
  // seconds.
  const int hours = static_cast<int>(seconds / 3600.0);
  // The table holds whole per cents; taken back from the float without its rounding error.
  const double percent = std::round(static_cast<double>(_OfflineData.GetPercentProfit(hours)) * 100.0) / 100.0;
  effective_ = seconds * percent;
  Helper::AddValue(_RevenueOffline, _RevenueUnit, profitPerSec, profitUnit, effective_);
  if (_RevenueOffline <= 0) return false;
  pending_ = true;
  if (_UiOfflineManager) _UiOfflineManager->Open(*this);
  return true;
}

void OfflineManager::Multiply(int times) {
  _RevenueOffline *= times;
  Helper::FixUnit(_RevenueOffline, _RevenueUnit);
}

void OfflineManager::CompletedWatchAds() {
  if (!pending_) return;
  IsWatchAdsCompleted = true;
  Multiply(GameConfig::RevenueCanGetFromAds);
  DisableOfflineManager();
}

bool OfflineManager::BuyWithDiamonds() {
  // Checked before the currency call, so no diamonds are taken when there is nothing to pay.
  if (!pending_) return false;
  auto* app = ApplicationManager::InstanceIn(engine());
  if (!app || !app->IsMinusCurrency(kDiamondPrice, 0, CurrencyEnums::CurrencyId::Diamonds)) return false;
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUIDiamonds);
  Multiply(GameConfig::RevenueCanGetFromDiamond);
  DisableOfflineManager();
  return true;
}

void OfflineManager::DisableOfflineManager() {
  if (!pending_) return;
  // Cleared before Close and on_taken run, so a call back into this method cannot pay again.
  pending_ = false;
  GameSound::Play(engine(), AudioEnums::SoundId::TapOnButton);
  if (_UiOfflineManager) _UiOfflineManager->Close();
  if (auto* grid = GameManager::InstanceIn(engine())) grid->EnableTouch();
  if (on_taken) on_taken(_RevenueOffline, _RevenueUnit);
  CurrencyEffects::FxEarnCoin(engine(), _RevenueOffline, _RevenueUnit, {0, 0, 0});
  // Moved to now at once, so the paid time is not counted again even if OnSingletonDestroy does
  // not run.
  PlayerData::_LastTimeOnline = UtcTimeText::Format(engine().wallClock().nowUnixMillis() / 1000);
  PlayerData::SaveLastTimeOnline();
  GameSound::Play(engine(), AudioEnums::SoundId::OfflineGetCoins);
}

void OfflineManager::OnSingletonDestroy() {
  if (pending_) return;  // the amount still waits: keep the time it was computed from
  PlayerData::_LastTimeOnline = UtcTimeText::Format(engine().wallClock().nowUnixMillis() / 1000);
  PlayerData::SaveLastTimeOnline();
}
