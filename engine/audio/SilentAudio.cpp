/*
 * Keeps the wanted music apart from the playing music, so a request made while music is off takes
 * effect once it is switched on.
 */
#include "engine/audio/SilentAudio.h"

namespace engine {

void SilentAudio::playSound(const std::string& id) {
  if (!soundOn_) return;
  // The 129th sound pushes out the first.
  if (sounds_.size() == kKeptSounds) sounds_.erase(sounds_.begin());
  sounds_.push_back(id);
  ++soundCount_;
}

void SilentAudio::playMusic(const std::string& id, bool /*loop*/) {
  wantedMusic_ = id;
  if (musicOn_) music_ = id;
}

void SilentAudio::setMusicOn(bool on) {
  musicOn_ = on;
  music_ = on ? wantedMusic_ : std::string();
}

}  // namespace engine
