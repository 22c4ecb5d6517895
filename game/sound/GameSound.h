#pragma once
// Plays the game's sound effects through the engine's audio service, named
// after their identifiers in snake case (TapOnItem -> "tap_on_item"). Without
// an audio service nothing plays.
#include <string>

#include "data/enums/AudioEnums.h"
#include "engine/core/Engine.h"

class GameSound {
 public:
  // The empty text for an identifier outside the list.
  static const std::string& Name(AudioEnums::SoundId id);
  static void Play(engine::Engine& engine, AudioEnums::SoundId id);
};
