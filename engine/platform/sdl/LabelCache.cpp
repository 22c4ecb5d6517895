/*
 * Turns text into textures and keeps them by content and style. On a miss, get() takes a font from
 * the FontCache, swaps characters the font lacks for a box, renders, and stores the result. Each
 * hit stamps the label with the current frame; endFrame() advances that counter and drops labels
 * left unused too long, and releaseUnused() drops them at once. A returned pointer is therefore
 * good only until its label is evicted.
 */
#include "engine/platform/sdl/LabelCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "engine/log/Logger.h"
#include "engine/platform/sdl/FontCache.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Decodes UTF-8; malformed bytes become U+FFFD so nothing downstream sees them.
std::vector<uint32_t> decode(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xE4 >> 4 is 0xE, so three bytes. A stray
    // continuation byte gives 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      // Skips one byte only, so that valid characters after a broken lead byte survive: 0xE4
      // followed by "AB" gives U+FFFD, A, B.
      ++i;
      continue;
    }
    // The mask strips the length bits. For E4 B8 AD it is 0x0F, leaving 4; six bits from each
    // further byte then make 0x138 and 0x4E2D.
    uint32_t cp = len == 1 ? c : c & (0x7F >> len);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Surrogates are not characters: ED A0 80 would decode to 0xD800 and becomes U+FFFD instead.
    if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

std::string withBoxesForMissing(TTF_Font* font, const std::string& text) {
  const bool haveBox = TTF_GlyphIsProvided32(font, 0x25A1);
  std::string out;
  for (uint32_t cp : decode(text)) {
    // Line breaks and tabs are layout and need no glyph. U+25A1 is a hollow square; a font without
    // it shows a question mark.
    if (cp != '\n' && cp != '\t' && !TTF_GlyphIsProvided32(font, cp)) cp = haveBox ? 0x25A1 : '?';
    Utf8::append(out, cp);
  }
  return out;
}

}  // namespace

LabelCache::~LabelCache() {
  for (auto& [k, l] : labels_)
    if (l.texture) SDL_DestroyTexture(l.texture);
}

const LabelCache::Label* LabelCache::get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                         TextAlign align) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  // Size 28, bold, width 340, alignment value 1 and "Hi" make "28b3401|Hi". The alignment is
  // always the one character before the first bar, so the fields cannot run together. Colour is
  // not in the key because labels are rendered white.
  key_.clear();
  key_ += std::to_string(pixelSize);
  key_ += bold ? 'b' : 'r';
  key_ += std::to_string(wrapWidth);
  key_ += static_cast<char>('0' + static_cast<int>(align));
  key_ += '|';
  key_ += text;
  if (auto it = labels_.find(key_); it != labels_.end()) {
    ++hits_;
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* font = fonts_.font(pixelSize, bold);
  // Nothing is cached here; the FontCache remembers the failure itself.
  if (!font) return nullptr;
  const std::string shown = withBoxesForMissing(font, text);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surf = nullptr;
  // The plain call draws a single line, so text with a line break goes this way even without a
  // width; width 0 then breaks only at line breaks.
  if (wrapWidth > 0 || shown.find('\n') != std::string::npos) {
    // Alignment is stored in the font, which other labels share, so it is set before each wrapped
    // render.
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
    surf = TTF_RenderUTF8_Blended_Wrapped(font, shown.c_str(), white, static_cast<Uint32>(std::max(wrapWidth, 0)));
  } else {
    surf = TTF_RenderUTF8_Blended(font, shown.c_str(), white);
  }
  ++renders_;
  Label label;
  label.lastUsed = frame_;
  if (surf) {
    label.texture = SDL_CreateTextureFromSurface(renderer_, surf);
    label.width = surf->w;
    label.height = surf->h;
    SDL_FreeSurface(surf);
    if (label.texture) SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
  } else {
    logWarn("labels: cannot render \"{}\": {}", text, TTF_GetError());
  }
  // A label that failed is still cached (empty) so it is not retried every frame.
  return &labels_.emplace(key_, label).first->second;
}

void LabelCache::endFrame() {
  ++frame_;
  for (auto it = labels_.begin(); it != labels_.end();) {
    // The counter has already moved on, so a label used in the frame just ended has age 1.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = labels_.erase(it);
    } else {
      ++it;
    }
  }
}

size_t LabelCache::releaseUnused() {
  size_t freed = 0;
  for (auto it = labels_.begin(); it != labels_.end();) {
    // A label stamped with the current frame stays, since its pointer may still be in use for
    // drawing.
    if (it->second.lastUsed < frame_) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = labels_.erase(it);
      ++freed;
    } else {
      ++it;
    }
  }
  return freed;
}

}  // namespace engine
