/*
 * Regenerates the stored spins from a saved time, counts down to the next one, and takes a spin
 * from button press to payout. A press leads to DoSpin, which draws the reward, turns the wheel
 * and spends a spin. OnRotationCompleted then shows the picture, Reveal opens the tap, and
 * TapToGetReward pays through Collect. IsBusy spans that whole path and blocks both new spins and
 * closing the screen. Spin count, start of the waiting period and watched-video flag live in
 * PlayerData, and RefreshTime reconciles them with the clock.
 */
#include "features/WheelLuckyManager.h"

#include <algorithm>
#include <fmt/format.h>

#include "ads/facade/AdManagerExtension.h"
#include "data/constants/GameConfig.h"
#include "data/enums/ActionEnums.h"
#include "data/enums/AudioEnums.h"
#include "data/enums/CurrencyEnums.h"
#include "data/enums/MissionEnums.h"
#include "data/events/ActionEventDispatcher.h"
#include "data/events/MissionManagerExtension.h"
#include "data/language/ApplicationLanguage.h"
#include "data/save/ElapsedSince.h"
#include "data/save/PlayerData.h"
#include "data/save/UtcTimeText.h"
#include "data/tables/WheelLuckyData.h"
#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/routine/Periodic.h"
#include "engine/routine/RoutineWait.h"
#include "features/UIWheelLucky.h"
#include "game/core/ApplicationManager.h"
#include "game/earning/CurrencyEffects.h"
#include "game/earning/IEarningScreen.h"
#include "game/message/MessageManager.h"
#include "game/sound/GameSound.h"
#include "engine/view/Camera.h"

namespace {
using Reward = RewardEnums::RewardId;
using Sound = AudioEnums::SoundId;

constexpr int kPeriod = GameConfig::NextTimeWaitingForSpin;
constexpr int kMaxSpins = GameConfig::MaxNumberTurnForSpin;
// Longer absences could not add spins beyond the maximum, so elapsed time is cut here: 600 s times
// 3 spins gives 1800 s. The cap also keeps the narrowing to int in RefreshTime harmless.
constexpr int64_t kMaxElapsed = static_cast<int64_t>(kPeriod) * kMaxSpins;

const char* RewardName(Reward id) {
  switch (id) {
    case Reward::X5RewardCoins: return "X5RewardCoins";
    case Reward::Diamonds: return "Diamonds";
    case Reward::SpeedUp: return "SpeedUp";
    case Reward::Box: return "Box";
    case Reward::Cash: return "Cash";
  }
  return "?";
}
}  // namespace

// With 5 rounds, 4 sectors and index 2, a sector is 90 degrees, so the target is 1800 + 180 + 45 =
// 2025. The half sector stops the wheel mid-picture instead of on a border. Zero sectors would
// divide by zero, so the sector then counts as 0 and only whole turns remain.
float WheelLuckyManager::TargetAngle(int maxRoundRotation, int maxPartItem, int index) {
  const int sector = maxPartItem > 0 ? 360 / maxPartItem : 0;
  return static_cast<float>(maxRoundRotation * 360) + static_cast<float>(index * sector) +
         static_cast<float>(sector) * 0.5f;
}

std::vector<std::string> WheelLuckyManager::TableProblems(const WheelLuckyData& table, int maxPartItem,
                                                         int sectorPictures) {
  std::vector<std::string> problems;
  const int rows = table.GetSize();
  if (rows == 0) problems.push_back("the wheel table has no rows");
  if (maxPartItem != rows)
    problems.push_back(fmt::format("the wheel has {} sectors and its table {} rows", maxPartItem, rows));
  if (sectorPictures != rows)
    problems.push_back(fmt::format("the wheel screen has {} sector pictures and the table {} rows", sectorPictures, rows));
  // TargetAngle divides in whole degrees: 7 sectors would give 51 each and leave 3 degrees over,
  // so the stop would drift off the middle as the index grows.
  if (maxPartItem > 0 && 360 % maxPartItem != 0)
    problems.push_back(fmt::format("{} sectors do not divide the turn into whole degrees", maxPartItem));
  for (int i = 0; i < rows; ++i) {
    const Reward id = table._WheelLuckyProperties[static_cast<size_t>(i)].Id;
    if (id == Reward::Cash) problems.push_back(fmt::format("wheel row {} is a Cash reward, which the wheel cannot pay", i));
    // GetIndexReward finds the first row of a kind, so a later duplicate gets a smaller index than
    // its own. With Diamonds in rows 0 and 2, row 2 yields 0 and is reported.
    if (table.GetIndexReward(id) != i)
      problems.push_back(fmt::format("wheel rows {} and {} are both {}: a spin would show one and pay the other",
                                     table.GetIndexReward(id), i, RewardName(id)));
  }
  return problems;
}

int64_t WheelLuckyManager::Now() const { return UtcTimeText::NowSeconds(); }

int WheelLuckyManager::NumberSpin() const { return PlayerData::_LastNumberTurnSpin; }

void WheelLuckyManager::Start() {
  started_ = true;
  // Without a screen there are no pictures to count, so the sector setting stands in and the
  // picture check can add nothing beyond a sector mismatch.
  int pictures = _MaxPartItem;
  if (_WheelLuckyData && _UiWheelLucky) pictures = _UiWheelLucky->FillSectors(*_WheelLuckyData);
  if (_WheelLuckyData) {
    const auto problems = TableProblems(*_WheelLuckyData, _MaxPartItem, pictures);
    for (const auto& p : problems) engine::logError("wheel: {}", p);
    IsTableValid = problems.empty();
    if (!IsTableValid) engine::logError("wheel: {}", "the lucky wheel will not spin until its table and scene agree");
  } else {
    engine::logError("wheel: {}", "the lucky wheel has no table");
  }
  if (_UiWheelLucky) {
    _UiWheelLucky->Bind(*this);
    _UiWheelLucky->Hide();
  }
  RefreshTime();
  // Set before the routine starts, because Ticker tests it before its first wait and would
  // otherwise be able to end at once.
  IsUpdate = true;
  startRoutine(Ticker());
}

void WheelLuckyManager::OnSingletonDestroy() { IsUpdate = false; }

void WheelLuckyManager::OnApplicationPause(bool paused) {
  // The countdown is only a running copy, so on return it is worked out again from the saved time.
  // A resume that comes before Start is ignored.
  if (!paused && started_) RefreshTime();
}

// --- regeneration ------------------------------------------------------------

void WheelLuckyManager::RefreshTime() {
  const int64_t now = Now();
  const ElapsedSince since = ElapsedSince::Measure(PlayerData::_LastTimeSpinLucky, now, kMaxElapsed);
  if (since.clockMovedBack) {
    // A period starting in the future (the clock was moved back) would make the
    // wait longer than a period: it starts now instead.
    PlayerData::_LastTimeSpinLucky = UtcTimeText::Format(now);
    PlayerData::SaveLastTimeSpinLucky();
  }
  const int64_t e = since.seconds;
  // Each whole period since the saved time adds a spin. With 1 stored and 700 s elapsed, one is
  // added, giving 2; the remaining wait comes out as 600 - 700 = -100, so a new period starts now
  // and the extra 100 s are dropped. With 250 s elapsed nothing is added and 350 s remain.
  int spins = PlayerData::_LastNumberTurnSpin + static_cast<int>(e / kPeriod);
  PlayerData::_LastNumberTurnSpin = std::clamp(spins, 0, kMaxSpins);
  PlayerData::SaveNumberTurnSpin();
  spins = PlayerData::_LastNumberTurnSpin;
  int64_t remaining = spins == kMaxSpins ? 0 : kPeriod - e;
  // Moving the saved time forward is what stops the same periods from being credited again on the
  // next call. At the full count it stays old, which the clamp absorbs until DoSpin restarts it.
  if (spins < kMaxSpins && remaining <= 0) {
    PlayerData::_LastTimeSpinLucky = UtcTimeText::Format(now);
    PlayerData::SaveLastTimeSpinLucky();
    remaining = kPeriod;
  }
  if (wheel_icon) wheel_icon(spins >= 1);
  _TimeForWaiting = static_cast<int>(remaining);
  // True exactly while spins are below the maximum, since the wait is then above zero; a full
  // store stops the countdown and hides the time.
  _IsReadyUpdate = _TimeForWaiting > 0 || spins < kMaxSpins;
  ShowTime();
}

void WheelLuckyManager::ShowTime() {
  if (!_UiWheelLucky) return;
  _UiWheelLucky->SetTime(_IsReadyUpdate, _TimeForWaiting);
  _UiWheelLucky->SetNumberSpin(PlayerData::_LastNumberTurnSpin, kMaxSpins);
}

engine::Routine WheelLuckyManager::Ticker() {
  engine::Periodic second(1.0);
  while (IsUpdate) {
    co_await second.next();
    // Ticks pass unused while the screen is closed, leaving the countdown stale; opening the
    // screen calls RefreshTime to correct it.
    if (!_IsReadyUpdate || !IsEnable) continue;
    // Zero is shown for one tick before the clock is consulted. RefreshTime then adds the spin, or
    // sets a new wait if the saved time is not yet a full period old, and turns the countdown on
    // again if needed.
    if (_TimeForWaiting < 1) {
      _TimeForWaiting = 0;
      _IsReadyUpdate = false;
      RefreshTime();
    } else {
      --_TimeForWaiting;
      ShowTime();
    }
  }
}

// --- the screen ------------------------------------------------------------------

void WheelLuckyManager::EnableWheelLuckyManager() {
  if (IsEnable) return;
  if (auto* app = ApplicationManager::InstanceIn(engine())) app->SetDialog(this);
  if (_UiWheelLucky) {
    _UiWheelLucky->Show();
    SetLabelFree();
  }
  if (grid_touch) grid_touch(false);
  RefreshTime();
  IsEnable = true;
}

void WheelLuckyManager::DisableWheelLuckyManager() {
  // A spin in progress keeps the screen open until its reward is tapped, also when the request
  // comes through DisableHud.
  if (IsBusy || !IsEnable) return;
  if (auto* app = ApplicationManager::InstanceIn(engine())) app->UnSetDialog(this);
  if (_UiWheelLucky) _UiWheelLucky->Hide();
  if (grid_touch) grid_touch(true);
  IsEnable = false;
}

void WheelLuckyManager::SetLabelFree() {
  if (_UiWheelLucky) _UiWheelLucky->SetLabelFree(PlayerData::IsWatchAdsForSpin);
}

// --- spins ---------------------------------------------------------------------------

void WheelLuckyManager::DoSpinLuckyWheel() {
  if (IsBusy) return;
  GameSound::Play(engine(), Sound::TapOnButton);
  if (PlayerData::_LastNumberTurnSpin <= 0) return;
  if (_UiWheelLucky) _UiWheelLucky->PunchSpinButton();
  // A watched video only unlocks the spin: its callback saves the flag and changes the label, and
  // the wheel turns on the next press.
  if (PlayerData::IsWatchAdsForSpin) {
    spin_used_video_ = true;
    DoSpin();
    return;
  }
  if (AdManagerExtension::IsRewardVideoAvailable(*this)) {
    AdManagerExtension::ExecuteRewardAds(
        *this,
        [this] {
          PlayerData::SaveSateWatchAdsForSpin(true);
          SetLabelFree();
        },
        {});
  } else {
    AdManagerExtension::RefreshRewardVideo(*this);
    if (auto* app = ApplicationManager::InstanceIn(engine())) app->AlertNoAdsAvailable();
  }
}

void WheelLuckyManager::DoSpinLuckyGem() {
  if (IsBusy) return;
  GameSound::Play(engine(), Sound::TapOnButton);
  if (PlayerData::_LastNumberTurnSpin <= 0) return;
  auto* app = ApplicationManager::InstanceIn(engine());
  // Tested before the diamonds are charged, because DoSpin would refuse a bad table only after the
  // payment.
  if (!IsTableValid) return;
  if (app && app->IsMinusCurrency(GameConfig::DiamondsForSpin, 0, CurrencyEnums::CurrencyId::Diamonds)) {
    // Marks the spin as paid, so OnRotationCompleted leaves an unlocked free spin in place.
    spin_used_video_ = false;
    DoSpin();
    if (auto* events = ActionEventDispatcher::InstanceIn(engine()))
      events->PostEvent(ActionEnums::ActionID::RefreshUIDiamonds);
  } else if (app) {
    app->ShowMessage(ApplicationLanguage::Text_description_not_enough_diamonds);
  }
}

void WheelLuckyManager::DoSpin() {
  if (!IsTableValid || !_WheelLuckyData) {
    engine::logError("wheel: {}", "spin refused: the wheel table does not match the wheel");
    return;
  }
  _RewardId = _WheelLuckyData->GetRandomReward();
  const int index = _WheelLuckyData->GetIndexReward(_RewardId);
  target_angle_ = TargetAngle(_MaxRoundRotation, _MaxPartItem, index);
  if (_UiWheelLucky) _UiWheelLucky->StartRotation(target_angle_, _SpeedRotation);
  // Must run before the count drops. From a full store the saved time may be long past: with 1800
  // s elapsed, RefreshTime below would add 3 to the 2 left and refill the store at once.
  if (PlayerData::_LastNumberTurnSpin >= kMaxSpins) {
    PlayerData::_LastTimeSpinLucky = UtcTimeText::Format(Now());
    PlayerData::SaveLastTimeSpinLucky();
  }
  PlayerData::_LastNumberTurnSpin -= 1;
  PlayerData::SaveNumberTurnSpin();
  IsBusy = true;
  RefreshTime();
  MissionManagerExtension::PostMissionEvent(this, MissionEnums::MissionId::Spin);
  GameSound::Play(engine(), Sound::ClickSpin);
  // With no view to report the end of the turn, the spin completes here; IsBusy is already set,
  // and the reward still waits for TapToGetReward.
  if (!_UiWheelLucky) OnRotationCompleted();
}

void WheelLuckyManager::OnRotationCompleted() {
  IsReadyToGetReward = false;
  if (_UiWheelLucky && _WheelLuckyData) _UiWheelLucky->ShowReward(_WheelLuckyData->GetIcon(_RewardId));
  // Only the spin that used the video consumes it: a diamond spin keeps it.
  if (spin_used_video_) {
    PlayerData::SaveSateWatchAdsForSpin(false);
    spin_used_video_ = false;
  }
  SetLabelFree();
  startRoutine(Reveal());
}

engine::Routine WheelLuckyManager::Reveal() {
  // Taps are ignored until the display has played, 0.35 + 1.0 + 0.2 = 1.55 s.
  co_await engine::waitForSeconds(kRevealSeconds);
  IsReadyToGetReward = true;
}

void WheelLuckyManager::TapToGetReward() {
  if (!IsReadyToGetReward) return;
  // Cleared before paying, so a second tap cannot collect the same reward; IsBusy falls last, once
  // the display is hidden.
  IsReadyToGetReward = false;
  GameSound::Play(engine(), Sound::TapOnButton);
  Collect();
  if (_UiWheelLucky) _UiWheelLucky->HideReward();
  IsBusy = false;
}

void WheelLuckyManager::Collect() {
  const int q = _WheelLuckyData ? _WheelLuckyData->GetQuantity(_RewardId) : 0;
  switch (_RewardId) {
    case Reward::X5RewardCoins:
      if (set_multi_reward_coins) set_multi_reward_coins(q);
      return;
    case Reward::Diamonds: {
      CurrencyEffects* fx = CurrencyEffects::InstanceIn(engine());
      auto* screen = fx ? engine().findObjectOfType<IEarningScreen>() : nullptr;
      // The effect receives the quantity and this branch leaves the balance alone. Without effects
      // or an earning screen, the diamonds are added, saved and announced directly, so just one of
      // the two paths handles them.
      if (fx && screen) {
        const auto centre = engine().subsystem<engine::Camera>().position;
        fx->InstanceFxDiamonds({centre.x, centre.y, 0}, screen->GetPositionHubDiamonds(), q);
      } else {
        PlayerData::Diamonds += q;
        PlayerData::SaveDiamonds();
        if (auto* events = ActionEventDispatcher::InstanceIn(engine()))
          events->PostEvent(ActionEnums::ActionID::RefreshUIDiamonds);
      }
      return;
    }
    case Reward::SpeedUp:
      if (add_speed_up) add_speed_up(q);
      return;
    case Reward::Box:
      if (drop_random_box)
        for (int i = 0; i < q; ++i) drop_random_box();
      return;
    case Reward::Cash:
      break;
  }
  // Refused at the boundary: the start check already reported the row.
  engine::logError("wheel: {}", fmt::format("the wheel cannot pay a {} reward", RewardName(_RewardId)));
}
