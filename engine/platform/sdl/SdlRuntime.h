#pragma once
// Holds SDL (the subsystems asked for) and SDL_ttf initialised for as long as
// it lives. Both libraries count their initialisations, so several holders
// (the window, the offscreen renderer, the audio) can coexist.
#include <cstdint>
#include <string>

namespace engine {

class SdlRuntime {
 public:
  enum Subsystems : uint32_t { None = 0, Video = 1, Audio = 2 };
  explicit SdlRuntime(uint32_t subsystems);
  ~SdlRuntime();
  SdlRuntime(const SdlRuntime&) = delete;
  SdlRuntime& operator=(const SdlRuntime&) = delete;

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

 private:
  uint32_t sdlFlags_ = 0;
  bool sdlInit_ = false;
  bool ttfInit_ = false;
  bool ok_ = false;
  std::string error_;
};

}  // namespace engine
