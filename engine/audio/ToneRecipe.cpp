#include "engine/audio/ToneRecipe.h"

#include <cmath>
#include <numbers>

namespace engine {

uint32_t ToneRecipe::HashId(const std::string& id) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : id) h = (h ^ c) * 16777619u;
  h ^= h >> 15;  // spread the low bits, which pick the recipe
  h *= 0x85ebca6bU;
  h ^= h >> 12;
  return h;
}

// Pentatonic steps stay pleasant together.
double ToneRecipe::NoteHz(uint32_t step) {
  static const int kPentatonic[] = {0, 2, 4, 7, 9};
  const int semis = kPentatonic[step % 5] + 12 * static_cast<int>((step / 5) % 3);
  return 220.0 * std::pow(2.0, semis / 12.0);
}

ToneRecipe ToneRecipe::ForSound(const std::string& id) {
  const uint32_t h = HashId(id);
  ToneRecipe r;
  r.wave = static_cast<Wave>((h >> 4) % 3);
  const uint32_t base = h % 15;
  const double length = 0.07 + 0.025 * static_cast<double>((h >> 6) % 4);
  r.notes.push_back({NoteHz(base), length});
  // A single note, or a step up (1 to 3 scale steps) or down (1 or 2); some steps get a third note.
  static const uint32_t kSteps[] = {0, 1, 2, 3, 14, 13};
  const uint32_t step = kSteps[(h >> 8) % 6];
  if (step != 0) {
    r.notes.push_back({NoteHz(base + step), length});
    if ((h >> 11) & 1) r.notes.push_back({NoteHz(base + step + step), length * 1.5});
  }
  return r;
}

double ToneRecipe::Sample(Wave wave, double phase) {
  phase -= std::floor(phase);
  switch (wave) {
    case Wave::Square: return phase < 0.5 ? 0.6 : -0.6;  // quieter: it sounds louder than a sine
    case Wave::Triangle: return 4.0 * std::fabs(phase - 0.5) - 1.0;
    case Wave::Sine: break;
  }
  return std::sin(2 * std::numbers::pi * phase);
}

}  // namespace engine
