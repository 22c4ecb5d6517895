/*
 * Turns a sound identifier into a name through a fixed table and hands that name to the engine's
 * audio service.
 */
#include "game/sound/GameSound.h"

#include <array>

#include "engine/audio/IAudio.h"

namespace {
// Must equal the number of names below: extra names do not compile, and missing ones would leave
// empty texts at the end.
constexpr std::size_t kSounds = 35;
}  // namespace

const std::string& GameSound::Name(AudioEnums::SoundId id) {
  // The position is the identifier's numeric value, so this order must follow AudioEnums::SoundId;
  // value 6 gives "tap_on_button".
  static const std::array<std::string, kSounds> names = {
      "none",
      "explose_gold",
      "merge_completed",
      "tap_on_craft",
      "box_open",
      "box_appear",
      "tap_on_button",
      "backward",
      "diamonds",
      "coins",
      "stars",
      "lucky_reward_appear",
      "pop_up_appear",
      "chat_box_appear",
      "tap_on_item",
      "put_items_earning",
      "put_items_back",
      "item_touch_talk",
      "dialog_appear",
      "welcome_back_dialog",
      "balloon_click",
      "upgrade_level_up",
      "player_level_up",
      "click_spin",
      "offline_get_coins",
      "notice_mission_completed",
      "claim_reward",
      "new_items",
      "fx_hit_enemy",
      "fx_virus_enemy_explode",
      "shoot",
      "fx_rock_enemy_explode",
      "fx_trap_enemy_explode",
      "fx_boss_enemy_explode",
      "fx_rocket_explode"};
  static const std::string none;
  const auto i = static_cast<std::size_t>(id);
  // A negative identifier becomes a huge unsigned number and also gets the empty text.
  return i < names.size() ? names[i] : none;
}

void GameSound::Play(engine::Engine& engine, AudioEnums::SoundId id) {
  if (id == AudioEnums::SoundId::None) return;
  if (engine::IAudio* audio = engine.service<engine::IAudio>()) audio->playSound(Name(id));
}
