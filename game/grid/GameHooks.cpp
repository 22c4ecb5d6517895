/*
 * Plays a sound through the hook or through GameSound, never both.
 */
#include "game/grid/GameHooks.h"

#include "engine/core/Engine.h"
#include "game/sound/GameSound.h"

void GameHooks::Sound(AudioEnums::SoundId id) const {
  if (PlaySound) {
    PlaySound(id);
    return;
  }
  GameSound::Play(engine_, id);
}
