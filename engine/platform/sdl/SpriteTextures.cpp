/*
 * Makes an SDL texture the first time an id is asked for and returns the stored one afterwards.
 * texture() gets the look from the catalogue, pixels() copies the process-wide shape buffer and
 * stamps the label on the copy, and the result is uploaded to the renderer. An id whose upload
 * fails is stored with the shared white texture. Borders and mirror flags have maps of their own,
 * so they can be asked for without making a texture. The destructor destroys the textures, so it
 * has to run while the renderer still exists.
 */
#include "engine/platform/sdl/SpriteTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "engine/log/Logger.h"
#include "engine/platform/sdl/FontCache.h"
#include "engine/platform/sdl/ShapeRasterizer.h"
#include "engine/platform/sdl/SpriteCatalogue.h"

namespace engine {

namespace {

// Draws the label centred, white with a dark outline so it reads on any colour.
void stampLabel(SDL_Surface* target, FontCache& fonts, const SpriteLook& look) {
  const std::string& label = look.label;
  // A one-byte label gets 9/20 of the height and a longer one 7/20: 57 and 44 pixels for a height
  // of 128, but never below 10.
  int px = std::max(10, label.size() <= 1 ? look.height * 9 / 20 : look.height * 7 / 20);
  TTF_Font* font = fonts.font(px, true);
  // Shrink until the ink (about three quarters of the size high, outline included) fits the circle.
  const float radius = look.labelRadius * static_cast<float>(std::min(look.width, look.height)) / 2;
  // A radius of 0 skips the fitting. At 10 pixels the loop gives up and the label is drawn even if
  // it still does not fit.
  while (font && radius > 0 && px > 10) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, label.c_str(), &w, &h) != 0) break;
    const float edge = static_cast<float>(std::max(1, px / 12));
    const float halfW = static_cast<float>(w) / 2 + edge, halfH = 0.375f * static_cast<float>(px) + edge;
    // The corner of the ink box is its farthest point from the centre, so the box fits once that
    // corner is inside the circle.
    if (halfW * halfW + halfH * halfH <= radius * radius) break;
    font = fonts.font(--px, true);
  }
  if (!font) return;
  const int outline = std::max(1, px / 12);
  // The outline is a setting of the font itself, which belongs to the cache. It must go back to 0
  // for the white text and for the font's next user.
  TTF_SetFontOutline(font, outline);
  SDL_Surface* back = TTF_RenderUTF8_Blended(font, label.c_str(), SDL_Color{20, 20, 30, 255});
  TTF_SetFontOutline(font, 0);
  SDL_Surface* front = TTF_RenderUTF8_Blended(font, label.c_str(), SDL_Color{255, 255, 255, 255});
  // The dark text is drawn first so the white lies on top. Each is centred by its own size, which
  // lines them up although the outlined one is larger.
  for (SDL_Surface* s : {back, front}) {
    if (!s) continue;
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    SDL_Rect dst{(target->w - s->w) / 2, (target->h - s->h) / 2, s->w, s->h};
    SDL_BlitSurface(s, nullptr, target, &dst);
    SDL_FreeSurface(s);
  }
}

// A look depends on its id alone, so its pixels are made once per process and
// shared by every renderer (the window, screenshots, tests). Main thread only.
const std::vector<uint8_t>& shapePixels(const std::string& id, const SpriteLook& look) {
  static std::unordered_map<std::string, std::vector<uint8_t>> made;
  auto it = made.find(id);
  if (it == made.end()) {
    // The pixels are made in place inside the map. Later insertions do not move its elements, so
    // returned references stay valid.
    it = made.emplace(id, std::vector<uint8_t>()).first;
    ShapeRasterizer::rasterize(look, it->second);
  }
  return it->second;
}

}  // namespace

SpriteTextures::~SpriteTextures() {
  // Several failed ids can hold the white texture, so it is skipped here and destroyed once below.
  for (auto& [id, t] : textures_)
    if (t && t != white_) SDL_DestroyTexture(t);
  if (white_) SDL_DestroyTexture(white_);
}

SDL_Texture* SpriteTextures::white() {
  if (white_) return white_;
  white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  // A failure is not remembered here, so the next call tries again.
  if (!white_) return nullptr;
  const uint32_t px = 0xFFFFFFFFu;
  SDL_UpdateTexture(white_, nullptr, &px, 4);
  SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
  return white_;
}

int SpriteTextures::border(const std::string& id) {
  if (auto it = borders_.find(id); it != borders_.end()) return it->second;
  return borders_.emplace(id, SpriteCatalogue::look(id).border).first->second;
}

bool SpriteTextures::mirrorable(const std::string& id) {
  if (auto it = mirrorable_.find(id); it != mirrorable_.end()) return it->second;
  return mirrorable_.emplace(id, SpriteCatalogue::look(id).label.empty()).first->second;
}

std::vector<uint8_t> SpriteTextures::pixels(const std::string& id, FontCache& fonts) {
  const SpriteLook look = SpriteCatalogue::look(id);
  // This must be a copy: the label is drawn into it, while the shared buffer has to keep the bare
  // shape.
  std::vector<uint8_t> rgba = shapePixels(id, look);
  if (look.label.empty()) return rgba;
  // The surface borrows the vector's memory, so stamping writes straight into rgba, and freeing
  // the surface leaves the pixels alone.
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), look.width, look.height, 32, look.width * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
  if (!surf) return rgba;
  stampLabel(surf, fonts, look);
  SDL_FreeSurface(surf);
  return rgba;
}

SDL_Texture* SpriteTextures::texture(const std::string& id) {
  if (auto it = textures_.find(id); it != textures_.end()) return it->second;
  const SpriteLook look = SpriteCatalogue::look(id);
  std::vector<uint8_t> rgba = pixels(id, fonts_);
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), look.width, look.height, 32, look.width * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
  SDL_Texture* tex = nullptr;
  if (surf) {
    tex = SDL_CreateTextureFromSurface(renderer_, surf);
    SDL_FreeSurface(surf);
  }
  if (tex) {
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  } else {
    logError("sprites: cannot make a texture for \"{}\": {}", id, SDL_GetError());
    tex = white();
  }
  // The fallback is stored too, so a failing id is tried and logged only once, and size() counts
  // it.
  textures_[id] = tex;
  return tex;
}

}  // namespace engine
