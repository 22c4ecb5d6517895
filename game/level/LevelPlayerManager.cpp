/*
 * Runs the level-up panel from request to claimed reward. Init fills in the reward and starts a
 * routine that waits for other dialogs, opens the panel and plays the badge animation. A claim
 * then goes through OnGetReward, which scales the reward, sends it to the fly-in hooks and closes
 * the panel. The flag is_animation_level spans the wait and most of the animation, holding off
 * both a second Init and the close button.
 */
#include "game/level/LevelPlayerManager.h"

#include <string>

#include "data/enums/AudioEnums.h"
#include "data/language/ApplicationLanguage.h"
#include "data/tables/GameTables.h"
#include "engine/core/Engine.h"
#include "engine/routine/RoutineWait.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "game/number/Helper.h"
#include "game/number/NumberText.h"

namespace {
void Sound(const std::function<void(int)>& play, AudioEnums::SoundId id) {
  if (play) play(static_cast<int>(id));
}
}  // namespace

void LevelPlayerManager::Init(int level) {
  // A request that arrives during the wait or the animation is dropped, so it cannot replace the
  // level and reward in progress.
  if (is_animation_level) return;
  is_animation_level = true;
  level_ = level;
  InitReward(level);
  // If the routine does not start, nothing else would clear the flag, and later calls to Init
  // would be refused.
  if (!startRoutine(WaitingSequence())) is_animation_level = false;
}

void LevelPlayerManager::InitReward(int level) {
  // Without tables the reward from the previous call, or its initial value, stays in place.
  if (!GameTables::IsLoaded()) return;
  RewardLevelUpProperty = GameTables::Get().RewardLevelup.GetReward(level);
  NumberText text(GameTables::Get().Unit);
  if (reward_text_diamonds) reward_text_diamonds->text = std::to_string(RewardLevelUpProperty.diamond_reward);
  if (reward_text_coins)
    reward_text_coins->text =
        text.AppendFromCashUnit(RewardLevelUpProperty.coins_reward, RewardLevelUpProperty.coins_unit_reward);
}

// The dialog check repeats every frame, and the panel registers itself through EnableHud after the
// wait has ended.
engine::Routine LevelPlayerManager::WaitingSequence() {
  while (is_dialog_enable && is_dialog_enable()) co_await engine::nextFrame();
  EnableHud();
  co_await BadgeAnimation();
}

void LevelPlayerManager::EnableHud() {
  if (set_dialog) set_dialog();
  if (transform_hub) transform_hub->gameObject().setActive(true);
  // Grid touches stay blocked until DisableHud passes true, so the two calls must remain paired.
  if (set_grid_touch) set_grid_touch(false);
  RefreshLanguage();
}

bool LevelPlayerManager::IsShown() const { return transform_hub && transform_hub->gameObject().activeSelf(); }

void LevelPlayerManager::SetLevelText(int level) {
  if (text_level) text_level->text = std::to_string(level);
}

// The steps are timed by waits rather than by tween completion, so each wait must cover the tween
// before it. With 0.5, 0.2, 0.6 and 0.2 seconds, the new level appears about 1.5 seconds after the
// start.
engine::Routine LevelPlayerManager::BadgeAnimation() {
  engine::TweenManager& tweens = engine().subsystem<engine::TweenManager>();
  // Zero scale hides the board and both buttons until their own tweens bring them in, which also
  // resets a panel that was shown before.
  for (engine::Transform* t : {transform_board, transform_double_reward, transform_close_reward})
    if (t) t->setLocalScale({0, 0, 0});
  if (transform_board) tweens.scale(*transform_board, 1.0f, 0.2);
  co_await engine::waitForSeconds(0.5);
  Sound(play_sound, AudioEnums::SoundId::PlayerLevelUp);
  // The old number stays up during the pop and spin: reaching level 5 shows 4 first.
  SetLevelText(level_ - 1);
  if (transform_badge) tweens.scale(*transform_badge, 2.5f, 0.2).setEase(engine::Ease::OutBack);
  co_await engine::waitForSeconds(0.2);
  if (transform_badge) tweens.localRotate(*transform_badge, 360.0f, kBadgeSpinSeconds, engine::RotateMode::Beyond360);
  co_await engine::waitForSeconds(kBadgeSpinSeconds);
  if (transform_badge) {
    // Ends whatever is left of the spin so it cannot overwrite the upright rotation set next.
    tweens.kill(*transform_badge);
    transform_badge->setLocalRotationZ(0);
    tweens.scale(*transform_badge, 1.0f, 0.2).setEase(engine::Ease::InBack);
  }
  co_await engine::waitForSeconds(0.2);
  SetLevelText(level_);
  // Closing is allowed from here on, as the buttons begin to appear.
  is_animation_level = false;
  for (engine::Transform* t : {transform_double_reward, transform_close_reward})
    if (t) tweens.scale(*t, 1.0f, 0.2).setEase(engine::Ease::OutBack);
}

void LevelPlayerManager::InteractClose() {
  if (is_animation_level) return;
  Sound(play_sound, AudioEnums::SoundId::TapOnButton);
  OnGetReward(1);
}

void LevelPlayerManager::InteractDoubleReward() {
  Sound(play_sound, AudioEnums::SoundId::TapOnButton);
  if (is_video_available && is_video_available() && play_video) {
    // The double reward is paid from the completion callback, so until the hook runs it the panel
    // stays open and nothing is credited.
    play_video([this] { OnWatchAdsCompleted(); });
    return;
  }
  if (no_video) no_video();
}

void LevelPlayerManager::OnGetReward(int times) {
  const int diamonds = RewardLevelUpProperty.diamond_reward * times;
  // The multiplication is done in double and may pass the limit for its unit, so FixUnit brings it
  // back into form before it is sent off.
  double coins = static_cast<double>(times) * RewardLevelUpProperty.coins_reward;
  int unit = RewardLevelUpProperty.coins_unit_reward;
  Helper::FixUnit(coins, unit);
  if (fly_diamonds) fly_diamonds(diamonds);
  if (fly_coins) fly_coins(coins, unit);
  DisableHud();
}

void LevelPlayerManager::DisableHud() {
  if (set_grid_touch) set_grid_touch(true);
  if (transform_hub) transform_hub->gameObject().setActive(false);
  // The dialog is unregistered before the rate check runs, so that check no longer finds this
  // panel registered.
  if (unset_dialog) unset_dialog();
  if (check_player_level_rate) check_player_level_rate();
}

void LevelPlayerManager::RefreshLanguage() {
  if (label_level_up) label_level_up->text = ApplicationLanguage::Text_label_level_up;
  if (label_reward) label_reward->text = ApplicationLanguage::Text_label_reward;
  if (label_reward_double) label_reward_double->text = ApplicationLanguage::Text_label_reward_double;
}
