#pragma once
// What the desktop plays for a sound id while the game ships no sound files:
// one to three short notes on a pentatonic scale with a timbre, all derived
// from the id, so that different ids sound different. Equal recipes compare equal.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ToneNote {
  double hz = 0;
  double seconds = 0;
  bool operator==(const ToneNote&) const = default;
};

struct ToneRecipe {
  enum class Wave { Sine, Square, Triangle };
  Wave wave = Wave::Sine;
  std::vector<ToneNote> notes;
  bool operator==(const ToneRecipe&) const = default;

  static ToneRecipe ForSound(const std::string& id);
  // A well-spread hash of an id, for choices derived from it.
  static uint32_t HashId(const std::string& id);
  // A major-pentatonic step above A3 (three octaves, then round again).
  static double NoteHz(uint32_t step);
  // The sample of `wave` at phase 0..1.
  static double Sample(Wave wave, double phase);
};

}  // namespace engine
