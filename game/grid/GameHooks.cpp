#include "game/grid/GameHooks.h"

#include "engine/audio/IAudio.h"
#include "engine/core/Engine.h"

namespace {

const char* soundName(AudioEnums::SoundId id) {
  using S = AudioEnums::SoundId;
  switch (id) {
    case S::MergeCompleted: return "merge_completed";
    case S::BoxOpen: return "box_open";
    case S::BoxAppear: return "box_appear";
    case S::Backward: return "backward";
    case S::Coins: return "coins";
    case S::Diamonds: return "diamonds";
    case S::Stars: return "stars";
    case S::TapOnItem: return "tap_on_item";
    case S::ItemTouchTalk: return "item_touch_talk";
    default: return nullptr;
  }
}

}  // namespace

void GameHooks::Sound(AudioEnums::SoundId id) const {
  if (PlaySound) {
    PlaySound(id);
    return;
  }
  if (const char* name = soundName(id))
    if (auto* audio = engine_.service<engine::IAudio>()) audio->playSound(name);
}
