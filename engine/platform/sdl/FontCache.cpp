/*
 * Opens fonts on demand and owns them; a returned pointer is valid until the cache is destroyed,
 * so callers must not close it.
 */
#include "engine/platform/sdl/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/log/Logger.h"

namespace engine {

FontCache::~FontCache() {
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

TTF_Font* FontCache::font(int pixelSize, bool bold) {
  // Clamped before the key is made, so sizes 2 and 4 share one entry.
  pixelSize = std::clamp(pixelSize, 4, 512);
  auto key = std::make_pair(pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // One failure stops further opening, but sizes opened earlier are still served by the lookup
  // above.
  if (failed_) return nullptr;
  TTF_Font* f = TTF_OpenFontIndex(face_.path.c_str(), pixelSize, face_.index);
  if (!f) {
    failed_ = true;
    logError("fonts: cannot open {} (face {}): {}", face_.path, face_.index, TTF_GetError());
    return nullptr;
  }
  if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  fonts_[key] = f;
  return f;
}

}  // namespace engine
