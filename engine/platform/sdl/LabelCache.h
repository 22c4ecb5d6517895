#pragma once
// Rendered text labels as textures, each distinct label rendered once and
// reused while it stays on screen. A label is keyed by its font size, weight,
// wrap width, alignment and text; colour and alpha are applied when it is
// drawn, so a colour or fade tween never re-renders it. Labels not drawn for
// a while are freed. Code points the font lacks are drawn as a box (U+25A1).
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/ui/Text.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class FontCache;

class LabelCache {
 public:
  struct Label {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    uint64_t lastUsed = 0;
  };

  LabelCache(SDL_Renderer* renderer, FontCache& fonts) : renderer_(renderer), fonts_(fonts) {}
  ~LabelCache();
  LabelCache(const LabelCache&) = delete;
  LabelCache& operator=(const LabelCache&) = delete;

  // Null for empty text or when no font is available. wrapWidth 0 = one line.
  const Label* get(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextAlign align);
  // Advances the frame counter and frees labels unused for kKeepFrames frames.
  void endFrame();
  // Frees every label not drawn since the last endFrame; returns how many.
  size_t releaseUnused();

  size_t renders() const { return renders_; }
  size_t hits() const { return hits_; }
  size_t size() const { return labels_.size(); }
  void resetCounters() { renders_ = hits_ = 0; }

  static constexpr uint64_t kKeepFrames = 120;

 private:
  SDL_Renderer* renderer_;
  FontCache& fonts_;
  std::unordered_map<std::string, Label> labels_;
  std::string key_;
  uint64_t frame_ = 0;
  size_t renders_ = 0;
  size_t hits_ = 0;
};

}  // namespace engine
