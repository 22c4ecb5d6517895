/*
 * Synthesises sounds and music from their ids and plays them through SDL_mixer. The first use of
 * an id generates its samples in the opened device's format, and later uses replay the stored
 * chunk. Music keeps to its own channel, and the last wanted track is remembered so that it can
 * start again when music is switched on. If audio cannot be opened, `open` stays false and play
 * requests make no sound.
 */
#include "engine/platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/audio/ToneRecipe.h"
#include "engine/log/Logger.h"
#include "engine/platform/sdl/SdlRuntime.h"

namespace engine {

namespace {

constexpr int kMusicChannel = 0;

// `chunk` points into `samples`, so the vector must stay alive and unchanged while the chunk
// exists.
struct Tone {
  std::vector<Sint16> samples;
  Mix_Chunk* chunk = nullptr;
};

}  // namespace

struct SdlAudio::Impl {
  SdlRuntime runtime{SdlRuntime::Audio};
  bool open = false;
  int rate = 44100;
  int channels = 1;
  bool soundOn = true;
  bool musicOn = true;
  std::string wantedMusic;
  bool wantedLoop = true;
  std::map<std::string, Tone> sounds;
  std::map<std::string, Tone> music;

  // Appends one note of `seconds` with a soft attack and an exponential decay.
  void appendNote(std::vector<Sint16>& out, double hz, double seconds, double amplitude,
                  ToneRecipe::Wave wave = ToneRecipe::Wave::Sine) const {
    const int frames = static_cast<int>(seconds * rate);
    for (int i = 0; i < frames; ++i) {
      const double t = static_cast<double>(i) / rate;
      // Rises over the first 5 ms to avoid a click, while the decay reaches e^-4, about 2% of the
      // level, at the note's end whatever its length.
      const double env = std::min(1.0, t / 0.005) * std::exp(-4.0 * t / seconds);
      const auto v = static_cast<Sint16>(amplitude * env * 32767.0 * ToneRecipe::Sample(wave, hz * t));
      // Samples are interleaved, so the same value is repeated for each channel.
      for (int c = 0; c < channels; ++c) out.push_back(v);
    }
  }

  Mix_Chunk* finish(Tone& tone) {
    // Mix_QuickLoad_RAW neither copies nor converts, so the samples must already match the
    // device's rate and channel count.
    tone.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(tone.samples.data()),
                                   static_cast<Uint32>(tone.samples.size() * sizeof(Sint16)));
    return tone.chunk;
  }

  Mix_Chunk* soundFor(const std::string& id) {
    auto it = sounds.find(id);
    if (it != sounds.end()) return it->second.chunk;
    // Filled in place, because the chunk refers to this entry's samples; map entries do not move
    // when others are added.
    Tone& tone = sounds[id];
    const ToneRecipe recipe = ToneRecipe::ForSound(id);
    for (const ToneNote& n : recipe.notes) appendNote(tone.samples, n.hz, n.seconds, 0.25, recipe.wave);
    return finish(tone);
  }

  Mix_Chunk* musicFor(const std::string& id) {
    auto it = music.find(id);
    if (it != music.end()) return it->second.chunk;
    Tone& tone = music[id];
    const uint32_t h = ToneRecipe::HashId(id);
    // The hash's lowest bit picks the tempo and the bits from the fourth up pick the starting
    // note, so an id gives the same tune each time. Four bars of four notes last about 3.5 or 4.8
    // seconds.
    const double beat = (h & 1) ? 0.22 : 0.3;
    for (int bar = 0; bar < 4; ++bar)
      for (uint32_t n : {0u, 2u, 4u, 2u}) appendNote(tone.samples, ToneRecipe::NoteHz((h >> 3) + n + static_cast<uint32_t>(bar)), beat, 0.08);
    return finish(tone);
  }

  // Halting first means a change of track, or music being off, silences the old one. A loop count
  // of -1 repeats endlessly, 0 plays once.
  void startMusic() {
    Mix_HaltChannel(kMusicChannel);
    if (!open || !musicOn || wantedMusic.empty()) return;
    if (Mix_Chunk* c = musicFor(wantedMusic)) Mix_PlayChannel(kMusicChannel, c, wantedLoop ? -1 : 0);
  }

  // Playback stops before the chunks are freed, and they are freed before the mixer closes.
  // `runtime` is a member, so it goes last.
  ~Impl() {
    if (!open) return;
    Mix_HaltChannel(-1);
    for (auto* table : {&sounds, &music})
      for (auto& [id, tone] : *table) Mix_FreeChunk(tone.chunk);
    Mix_CloseAudio();
  }
};

SdlAudio::SdlAudio() : impl_(std::make_unique<Impl>()) {
  if (!impl_->runtime.ok()) {
    logWarn("audio off: {}", impl_->runtime.error());
    return;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    logWarn("audio off: {}", Mix_GetError());
    return;
  }
  Uint16 format = 0;
  // The device may settle on another rate or channel count than asked for, and the notes are
  // generated to fit what it reports.
  Mix_QuerySpec(&impl_->rate, &format, &impl_->channels);
  if (format != AUDIO_S16SYS) {
    logWarn("audio off: the device does not take 16-bit samples");
    Mix_CloseAudio();
    return;
  }
  Mix_AllocateChannels(16);
  // Reserved channels are skipped when a sound asks for any free one (-1). That leaves 15 for
  // sounds, and one that finds them all busy is not played.
  Mix_ReserveChannels(1);  // channel 0 plays music only
  impl_->open = true;
}

SdlAudio::~SdlAudio() = default;

bool SdlAudio::ok() const { return impl_->open; }

void SdlAudio::playSound(const std::string& id) {
  if (!impl_->open || !impl_->soundOn || id.empty()) return;
  if (Mix_Chunk* c = impl_->soundFor(id)) Mix_PlayChannel(-1, c, 0);
}

void SdlAudio::playMusic(const std::string& id, bool loop) {
  // Stored even while music is off, so setMusicOn(true) can start it later, from the beginning.
  impl_->wantedMusic = id;
  impl_->wantedLoop = loop;
  impl_->startMusic();
}

void SdlAudio::stopMusic() {
  impl_->wantedMusic.clear();
  if (impl_->open) Mix_HaltChannel(kMusicChannel);
}

void SdlAudio::setSoundOn(bool on) {
  impl_->soundOn = on;
  if (!on && impl_->open)
    for (int ch = 1; ch < Mix_AllocateChannels(-1); ++ch) Mix_HaltChannel(ch);
}

void SdlAudio::setMusicOn(bool on) {
  // Without this check, setting the same value again would restart the current track.
  if (impl_->musicOn == on) return;
  impl_->musicOn = on;
  impl_->startMusic();
}

}  // namespace engine
