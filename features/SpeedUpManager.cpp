#include "features/SpeedUpManager.h"

#include "data/constants/GameConfig.h"
#include "data/enums/ActionEnums.h"
#include "data/events/ActionManagerExtension.h"
#include "data/save/Contains.h"
#include "data/save/PlayerData.h"
#include "engine/routine/Periodic.h"
#include "game/number/Helper.h"

SpeedUpManager::SpeedUpManager()
    : bank_({&PlayerData::TotalTimeSpeedUp, &PlayerData::_LastTimeForSpeedUp, &PlayerData::SaveTotalTimeSpeedUp,
             &PlayerData::SaveTimeForSpeedUp, kCountedKey},
            static_cast<int>(GameConfig::MaxTimeSpeedUp)) {}

int64_t SpeedUpManager::Now() { return engine().wallClock().nowUnixMillis() / 1000; }

float SpeedUpManager::FillAmount() const {
  return static_cast<float>(_CurrentTime) / GameConfig::MaxTimeSpeedUp;
}

std::string SpeedUpManager::TimeText() const { return std::string(Helper::ConvertToTime(_CurrentTime)); }

void SpeedUpManager::Apply(bool running) {
  IsReadyToUse = running;
  Contains::SpeedUpTimes = running ? GameConfig::PercentDecreaseOfSpeedUp : 0.0f;
  state_.Invoke(running);
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::SpeedUp, running);
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::UpdateEarningCoins);
}

void SpeedUpManager::TellTime() { time_.Invoke(TimeText()); }

void SpeedUpManager::Start() {
  _CurrentTime = bank_.Resume(Now());
  Apply(_CurrentTime >= 1);
  TellTime();
  IsUpdate = true;
  startRoutine(Ticker());
}

engine::Routine SpeedUpManager::Ticker() {
  engine::Periodic every(1.0);
  for (;;) {
    co_await every.next();
    for (long long i = 0; i < every.covered() && IsReadyToUse; ++i) {
      if (_CurrentTime <= 0) {
        bank_.Save(0, Now());
        Apply(false);
      } else {
        PlayerData::TotalTimeSpeedUp = --_CurrentTime;
        TellTime();
      }
    }
  }
}

void SpeedUpManager::AddSpeedUP(int seconds) {
  _CurrentTime = bank_.Add(seconds, Now());
  TellTime();
  Apply(_CurrentTime >= 1);
}

void SpeedUpManager::DialogOpened() {
  IsEnabled = true;
  IsDisplaySpeedUp = _CurrentTime < 1;
  TellTime();
}

void SpeedUpManager::DialogClosed() {
  IsEnabled = false;
  if (IsDisplaySpeedUp && IsReadyToUse && OnDisplaySpeedUp) OnDisplaySpeedUp();
  IsDisplaySpeedUp = false;
}

void SpeedUpManager::OnApplicationPause(bool paused) {
  if (paused) {
    bank_.Save(_CurrentTime, Now());
    return;
  }
  _CurrentTime = bank_.Resume(Now());
  if (IsReadyToUse && _CurrentTime < 1) Apply(false);
  TellTime();
}

void SpeedUpManager::OnSingletonDestroy() {
  bank_.Save(_CurrentTime, Now());
  Contains::SpeedUpTimes = 0;
  IsEnabled = false;
}
