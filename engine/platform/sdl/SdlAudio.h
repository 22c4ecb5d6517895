#pragma once
// Desktop audio on SDL_mixer. There are no sound files yet: every sound id
// gets a short generated tone and every music id a generated loop, both
// derived from the id, so different ids sound different. When no audio device
// can be opened it logs a warning once and stays silent.
#include <memory>

#include "engine/audio/IAudio.h"

namespace engine {

class SdlAudio final : public IAudio {
 public:
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool ok() const;
  void playSound(const std::string& id) override;
  void playMusic(const std::string& id, bool loop = true) override;
  void stopMusic() override;
  void setSoundOn(bool on) override;
  void setMusicOn(bool on) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
