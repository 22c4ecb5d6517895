#pragma once
// The more-cash boost (earnings tripled: Contains::MultiRewardFromCoins is
// 2 while it runs, bought with a video, 900 s, at most 900 kept) and the
// timer of the coin multiplier won from missions and the wheel. Every change
// of a factor posts UpdateEarningCoins, so earnings follow at once. More
// cash counts down like the speed-up (once a second; the wall clock across
// restarts); the coin multiplier runs on the wall clock from its period
// start and is evaluated when the scene starts, so a period left over from
// an earlier session never swallows a new grant.
#include <functional>
#include <string>

#include "engine/core/SingletonBehaviour.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "features/BoostCountdown.h"
#include "features/HandlerList.h"
#include "game/core/IDialog.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}

class MoreCashManager : public engine::SingletonBehaviour<MoreCashManager>, public IDialog, public BoostCountdown {
 public:
  static constexpr const char* kCountedKey = "PlayerCountedMoreCash";
  // The video is offered only while fewer seconds than this are left.
  static constexpr int kWatchAdsBelow = 450;

  // The more-cash dialog, bound from its layout by Bind().
  engine::GameObject* transform_hub = nullptr;
  engine::Text* text_time_duration = nullptr;
  engine::Image* time_process_bar = nullptr;
  engine::GameObject* text_watch_ads = nullptr;
  engine::Text* label_get_profit = nullptr;
  // How long one watch lasts, as a time ("15:00").
  engine::Text* text_length = nullptr;
  engine::Button* button_watch_ads = nullptr;
  bool IsUpdate = false;
  bool IsEnable = false;
  engine::RoutineHandle handle_multi_reward_coins;

  MoreCashManager();

  void Bind(engine::GameObject& dialog);
  void EnableHud() override;
  void DisableHud() override;
  void InteractWatchAds();
  void InteractClose();
  void RefreshHud();

  void AddMoreCashTime(int seconds);
  bool IsEnableMoreCash() const { return _CurrentTime > 1; }
  bool IsWatchAdsInteractive() const { return _CurrentTime < kWatchAdsBelow; }
  void RefreshMoreCashValue();
  int Remaining() const { return _CurrentTime; }
  float FillAmount() const;
  std::string TimeText() const;

  // The coin multiplier: re-evaluated after every grant and when its timer fires.
  void RefreshMultiRewardCoins();
  bool IsMultiRewardCoinsRunning() const { return multi_running_; }

  int RegisterMoreCashHub(std::function<void(bool)> action) { return HandleStateTimeHub.Add(std::move(action)); }
  int RegisterMoreCashTime(std::function<void(const std::string&)> action) {
    return HandleStateTimeText.Add(std::move(action));
  }
  void UnRegisterMoreCashHub(int token) { HandleStateTimeHub.Remove(token); }
  void UnRegisterMoreCashTime(int token) { HandleStateTimeText.Remove(token); }
  // The game screen's x coins effect: shown while the coin multiplier runs.
  int RegisterMultiRewardCoins(std::function<void(bool)> action) { return multi_state_.Add(std::move(action)); }
  void UnRegisterMultiRewardCoins(int token) { multi_state_.Remove(token); }

  HandlerList<bool> HandleStateTimeHub;
  HandlerList<const std::string&> HandleStateTimeText;

  void Start() override;
  void OnApplicationPause(bool paused) override;

 protected:
  void OnSingletonDestroy() override;

 private:
  engine::Routine MultiRewardTimer(double seconds);
  void Apply(bool running) override;
  void TellTime() override;
  void RefreshCaptions();
  int localeListener_ = -1;
  int64_t Now() override;

  HandlerList<bool> multi_state_;
  bool multi_running_ = false;
};
