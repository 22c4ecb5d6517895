#include "features/MoreCashManager.h"

#include "data/constants/GameConfig.h"
#include "data/enums/ActionEnums.h"
#include "data/events/ActionManagerExtension.h"
#include "data/save/Contains.h"
#include "data/save/PlayerData.h"
#include "engine/routine/Periodic.h"
#include "engine/routine/RoutineWait.h"
#include "game/combat/GameActionManager.h"
#include "game/number/Helper.h"

MoreCashManager::MoreCashManager()
    : bank_({&PlayerData::TotalTimeMoreCash, &PlayerData::_LastTimeForMoreCash, &PlayerData::SaveTotalTimeMoreCash,
             &PlayerData::SaveTimeForMoreCash, kCountedKey},
            GameConfig::TimeMoreCash) {}

int64_t MoreCashManager::Now() { return engine().wallClock().nowUnixMillis() / 1000; }

float MoreCashManager::FillAmount() const {
  return static_cast<float>(_CurrentTime) / static_cast<float>(GameConfig::TimeMoreCash);
}

std::string MoreCashManager::TimeText() const { return std::string(Helper::ConvertToTime(_CurrentTime)); }

void MoreCashManager::TellTime() { HandleStateTimeText.Invoke(TimeText()); }

void MoreCashManager::RefreshMoreCashValue() {
  Contains::MultiRewardFromCoins = PlayerData::TotalTimeMoreCash >= 1 ? 2.0f : 0.0f;
}

void MoreCashManager::Apply(bool running) {
  IsReadyToUse = running;
  RefreshMoreCashValue();
  HandleStateTimeHub.Invoke(running);
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::MoreCash, running);
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::UpdateEarningCoins);
}

void MoreCashManager::Start() {
  _CurrentTime = bank_.Resume(Now());
  Apply(_CurrentTime >= 1);
  TellTime();
  IsUpdate = true;
  startRoutine(Ticker());
  RefreshMultiRewardCoins();
}

engine::Routine MoreCashManager::Ticker() {
  engine::Periodic every(1.0);
  for (;;) {
    co_await every.next();
    for (long long i = 0; i < every.covered() && IsReadyToUse; ++i) {
      if (_CurrentTime <= 0) {
        bank_.Save(0, Now());
        Apply(false);
      } else {
        PlayerData::TotalTimeMoreCash = --_CurrentTime;
        TellTime();
      }
    }
  }
}

void MoreCashManager::AddMoreCashTime(int seconds) {
  _CurrentTime = bank_.Add(seconds, Now());
  TellTime();
  Apply(_CurrentTime >= 1);
}

void MoreCashManager::RefreshMultiRewardCoins() {
  stopRoutine(handle_multi_reward_coins);
  handle_multi_reward_coins = {};
  const int remaining = GameActionManager::MultiRewardCoinsRemaining(Now());
  if (remaining < 1) {
    PlayerData::TotalTimeMultiRewardCoins = 0;
    PlayerData::SaveTotalTimeMultiRewardCoins();
    multi_running_ = false;
    multi_state_.Invoke(false);
    if (auto* actions = GameActionManager::InstanceIn(engine())) actions->SetMultiRewardCoins(0);
    return;
  }
  multi_running_ = true;
  if (auto* actions = GameActionManager::InstanceIn(engine())) actions->SetMultiRewardCoins(0);  // the factor
  handle_multi_reward_coins = startRoutine(MultiRewardTimer(remaining + 1.0));
  multi_state_.Invoke(true);
}

engine::Routine MoreCashManager::MultiRewardTimer(double seconds) {
  co_await engine::waitForSecondsRealtime(seconds);
  handle_multi_reward_coins = {};
  RefreshMultiRewardCoins();
}

void MoreCashManager::OnApplicationPause(bool paused) {
  if (paused) {
    bank_.Save(_CurrentTime, Now());
    return;
  }
  _CurrentTime = bank_.Resume(Now());
  if (IsReadyToUse && _CurrentTime < 1) Apply(false);
  TellTime();
  RefreshMultiRewardCoins();
}

void MoreCashManager::OnSingletonDestroy() {
  bank_.Save(_CurrentTime, Now());
  Contains::MultiRewardFromCoins = 0;
  Contains::MultiRewardFromLuckyWheel = 0;
}
