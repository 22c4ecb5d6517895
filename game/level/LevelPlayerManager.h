#pragma once
// The level-up panel: waits while another dialog is open, then shows the
// board with the badge animation (old level, pop, spin, new level) and the
// reward; closing claims it once, the video button twice. The dialog
// registry, the touch lock, the video facade and the fly-in effects belong
// to other parts of the scene and are reached through the hooks below.
#include <functional>

#include "data/tables/RewardLevelup.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/core/IDialog.h"

class LevelPlayerManager : public engine::SingletonBehaviour<LevelPlayerManager>, public IDialog {
 public:
  static constexpr float kBadgeSpinSeconds = 0.6f;  // the badge's rotation clip

  engine::Transform* transform_hub = nullptr;
  engine::Transform* transform_board = nullptr;
  engine::Transform* transform_double_reward = nullptr;
  engine::Transform* transform_close_reward = nullptr;
  engine::Transform* transform_badge = nullptr;
  engine::Text* text_level = nullptr;
  engine::Text* reward_text_diamonds = nullptr;
  engine::Text* reward_text_coins = nullptr;
  engine::Text* label_level_up = nullptr;
  engine::Text* label_reward = nullptr;
  engine::Text* label_reward_double = nullptr;
  bool is_animation_level = false;
  RewardLevelup::RewardLevelUpProperty RewardLevelUpProperty;

  // --- hooks ---------------------------------------------------------------
  std::function<bool()> is_dialog_enable;     // another dialog is open
  std::function<void()> set_dialog;           // register as the open dialog
  std::function<void()> unset_dialog;
  std::function<void(bool)> set_grid_touch;   // false: grid touches blocked
  std::function<bool()> is_video_available;
  std::function<void(std::function<void()>)> play_video;  // runs the callback when the video completes
  std::function<void()> no_video;             // refresh the video and show the no-video alert
  std::function<void(int)> fly_diamonds;      // from the world origin to the diamond counter, credited on arrival
  std::function<void(double, int)> fly_coins;  // the same for coins
  std::function<void()> check_player_level_rate;
  std::function<void(int)> play_sound;        // AudioEnums::SoundId

  void Init(int level);
  void InitReward(int level);
  void EnableHud() override;
  void DisableHud() override;
  void InteractClose();
  void InteractDoubleReward();
  void OnWatchAdsCompleted() { OnGetReward(2); }
  void OnGetReward(int times);
  void RefreshLanguage();

  bool IsShown() const;
  int shown_level() const { return level_; }

 private:
  engine::Routine WaitingSequence();
  engine::Routine BadgeAnimation();
  void SetLevelText(int level);

  int level_ = 0;
};
