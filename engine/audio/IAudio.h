#pragma once
// Sound effects and music by id (the names of the game's sound and music
// tables, e.g. "merge_completed", "background"). Playing an unknown id is not
// an error: the desktop plays a generated tone for every id. Switching sound
// or music off stops it at once and makes later plays silent.
#include <string>

namespace engine {

class IAudio {
 public:
  virtual ~IAudio() = default;
  virtual void playSound(const std::string& id) = 0;
  virtual void playMusic(const std::string& id, bool loop = true) = 0;
  virtual void stopMusic() = 0;
  virtual void setSoundOn(bool on) = 0;
  virtual void setMusicOn(bool on) = 0;
};

}  // namespace engine
