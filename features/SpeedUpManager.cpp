/*
 * Publishes the speed-up factor and its remaining time while BoostCountdown keeps the count. Start
 * resumes the saved time and then starts the countdown routine; Apply and TellTime override the
 * base's hooks and inform the registered listeners. DialogOpened and DialogClosed work as a pair
 * to decide whether the display effect is shown.
 */
#include "features/SpeedUpManager.h"

#include "data/constants/GameConfig.h"
#include "data/enums/ActionEnums.h"
#include "data/events/ActionManagerExtension.h"
#include "data/save/Contains.h"
#include "data/save/PlayerData.h"
#include "game/number/Helper.h"

SpeedUpManager::SpeedUpManager()
    : BoostCountdown({&PlayerData::TotalTimeSpeedUp, &PlayerData::_LastTimeForSpeedUp, &PlayerData::SaveTotalTimeSpeedUp,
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
  ResumeCountdown();
  IsUpdate = true;
  startRoutine(Countdown());
}

void SpeedUpManager::AddSpeedUP(int seconds) { AddTime(seconds); }

void SpeedUpManager::DialogOpened() {
  IsEnabled = true;
  // Remembers that no time was left on opening: going from 0 s to 150 s shows the effect on
  // closing, adding to 30 s does not.
  IsDisplaySpeedUp = _CurrentTime < 1;
  TellTime();
}

void SpeedUpManager::DialogClosed() {
  IsEnabled = false;
  if (IsDisplaySpeedUp && IsReadyToUse && OnDisplaySpeedUp) OnDisplaySpeedUp();
  IsDisplaySpeedUp = false;
}

void SpeedUpManager::OnApplicationPause(bool paused) { PauseCountdown(paused); }

void SpeedUpManager::OnSingletonDestroy() {
  SaveCountdown();
  // Static state outlives this object, so it is reset here.
  Contains::SpeedUpTimes = 0;
  IsEnabled = false;
}
