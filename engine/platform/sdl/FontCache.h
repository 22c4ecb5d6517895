#pragma once
// Open SDL_ttf fonts of one face, one per pixel size and weight, opened on
// first use and kept. SDL_ttf must be initialised (SdlRuntime) while it lives.
#include <map>
#include <utility>

#include "engine/platform/sdl/FontFace.h"

struct _TTF_Font;

namespace engine {

class FontCache {
 public:
  explicit FontCache(FontFace face) : face_(std::move(face)) {}
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // Null when the face cannot be opened (logged once).
  _TTF_Font* font(int pixelSize, bool bold);
  const FontFace& face() const { return face_; }

 private:
  FontFace face_;
  std::map<std::pair<int, bool>, _TTF_Font*> fonts_;
  bool failed_ = false;
};

}  // namespace engine
