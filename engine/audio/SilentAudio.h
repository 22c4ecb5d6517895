#pragma once
// The audio of headless runs and tests: plays nothing, records what would
// have played (sounds switched off are not recorded). Only the latest sounds
// are kept, so a long headless run does not grow without end.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/IAudio.h"

namespace engine {

class SilentAudio final : public IAudio {
 public:
  void playSound(const std::string& id) override;
  void playMusic(const std::string& id, bool loop = true) override;
  void stopMusic() override { music_.clear(); }
  void setSoundOn(bool on) override { soundOn_ = on; }
  void setMusicOn(bool on) override;

  static constexpr size_t kKeptSounds = 128;

  // The latest sounds, oldest first (at most kKeptSounds).
  const std::vector<std::string>& sounds() const { return sounds_; }
  // Every sound recorded since the start, also those no longer kept.
  size_t soundCount() const { return soundCount_; }
  // The music playing now ("" when none).
  const std::string& music() const { return music_; }

 private:
  std::vector<std::string> sounds_;
  size_t soundCount_ = 0;
  std::string music_;
  std::string wantedMusic_;
  bool soundOn_ = true;
  bool musicOn_ = true;
};

}  // namespace engine
