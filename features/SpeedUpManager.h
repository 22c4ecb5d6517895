#pragma once
// The speed-up boost: turrets fire a quarter sooner while it runs. Time is
// bought in the speed-up dialog (a video or diamonds, 150 s each) or won as
// a reward; at most 480 s are kept. The factor is published in
// Contains::SpeedUpTimes and UpdateEarningCoins is posted on every change,
// so firing follows at once. The countdown runs once a second of game time
// while the scene runs; across a restart or a stay in the background the
// wall clock counts (BoostCountdown).
#include <functional>
#include <string>

#include "engine/core/SingletonBehaviour.h"
#include "engine/routine/Routine.h"
#include "features/BoostCountdown.h"
#include "features/HandlerList.h"

class UISpeedUpManager;

class SpeedUpManager : public engine::SingletonBehaviour<SpeedUpManager>, public BoostCountdown {
 public:
  static constexpr const char* kCountedKey = "PlayerCountedSpeedUp";

  UISpeedUpManager* _UiSpeedUpManager = nullptr;
  bool IsUpdate = false;
  bool IsDisplaySpeedUp = false;
  static inline bool IsEnabled = false;

  // Shows the speed-up display effect at the screen centre (the scene fills it).
  std::function<void()> OnDisplaySpeedUp;

  SpeedUpManager();

  void AddSpeedUP(int seconds);
  bool IsEnableSpeedUp() const { return _CurrentTime > 1; }
  int Remaining() const { return _CurrentTime; }
  float FillAmount() const;
  std::string TimeText() const;

  // The dialog opened and closed (the view calls these).
  void DialogOpened();
  void DialogClosed();

  int RegisterSpeedUpHub(std::function<void(bool)> action) { return state_.Add(std::move(action)); }
  int RegisterSpeedUpTime(std::function<void(const std::string&)> action) { return time_.Add(std::move(action)); }
  void UnRegisterSpeedUpHub(int token) { state_.Remove(token); }
  void UnRegisterSpeedUpTime(int token) { time_.Remove(token); }

  void Start() override;
  void OnApplicationPause(bool paused) override;

 protected:
  void OnSingletonDestroy() override;

 private:
  void Apply(bool running) override;
  void TellTime() override;
  int64_t Now() override;

  HandlerList<bool> state_;
  HandlerList<const std::string&> time_;
};
