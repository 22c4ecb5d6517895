#pragma once
// The lucky wheel's rules: stored spins regenerate one per 600 s (at most 3,
// at most 1800 s of absence counted, the part of a period beyond the whole
// periods dropped), a spin is used after a video (the free button) or for 2
// diamonds, the wheel turns to a sector drawn by weight and the reward is
// collected by a tap once its display has played. A watched video unlocks
// exactly one free spin and is kept across sessions until that spin is made.
//
// The wheel table holds one row per reward kind: a spin shows and pays the
// first row of the drawn kind, so a second row of a kind would show one
// quantity and pay another. The check at start refuses such a table (and one
// that does not match the scene's sectors): the wheel then never spins.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/enums/RewardEnums.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/routine/Routine.h"
#include "game/core/IDialog.h"

class UIWheelLucky;
class WheelLuckyData;

class WheelLuckyManager : public engine::SingletonBehaviour<WheelLuckyManager>, public IDialog {
 public:
  static constexpr double kRevealSeconds = 0.35 + 1.0 + 0.2;  // backdrop, picture, hint: then the tap counts

  // --- scene settings -----------------------------------------------------
  UIWheelLucky* _UiWheelLucky = nullptr;
  const WheelLuckyData* _WheelLuckyData = nullptr;
  float _SpeedRotation = 12.0f;
  int _MaxRoundRotation = 5;
  int _MaxPartItem = 4;

  // --- state --------------------------------------------------------------
  bool IsReadyToGetReward = false;
  bool IsBusy = false;
  bool IsUpdate = false;
  bool IsEnable = false;
  bool _IsReadyUpdate = false;
  RewardEnums::RewardId _RewardId = RewardEnums::RewardId::Diamonds;
  int _TimeForWaiting = 0;
  bool IsTableValid = false;

  // --- what the rewards and the game screen do (filled by the scene) -------
  std::function<void(int seconds)> add_speed_up;
  std::function<void(int seconds)> set_multi_reward_coins;
  std::function<void()> drop_random_box;
  // The game screen's wheel icon: its attention animation on (spins stored) or off.
  std::function<void(bool)> wheel_icon;
  // Grid touches on (true) or off while the screen is open.
  std::function<void(bool)> grid_touch;

  // The angle the wheel stops at for a sector: whole turns, then the sector's middle.
  static float TargetAngle(int maxRoundRotation, int maxPartItem, int index);
  // Everything wrong with a table for a wheel of `maxPartItem` sectors drawn
  // with `sectorPictures` pictures (empty when they agree).
  static std::vector<std::string> TableProblems(const WheelLuckyData& table, int maxPartItem, int sectorPictures);

  void EnableWheelLuckyManager();
  void DisableWheelLuckyManager();
  void DoSpinLuckyWheel();
  void DoSpinLuckyGem();
  void TapToGetReward();
  void RefreshTime();
  // The view's turn has ended.
  void OnRotationCompleted();

  int NumberSpin() const;
  float LastTargetAngle() const { return target_angle_; }

  // The dialog registry closes the screen when another dialog opens.
  void DisableHud() override { DisableWheelLuckyManager(); }
  void EnableHud() override { EnableWheelLuckyManager(); }

  void Start() override;
  void OnApplicationPause(bool paused) override;

 protected:
  void OnSingletonDestroy() override;

 private:
  void DoSpin();
  void Collect();
  void ShowTime();
  void SetLabelFree();
  engine::Routine Ticker();
  engine::Routine Reveal();
  int64_t Now() const;

  float target_angle_ = 0;
  bool spin_used_video_ = false;
  bool started_ = false;
};
