/*
 * Copies text to and from SDL's clipboard; a failed write is logged and returns false, and a
 * missing or unreadable text comes back empty.
 */
#include "engine/platform/sdl/SdlClipboard.h"

#include <SDL.h>

#include "engine/log/Logger.h"

namespace engine {

bool SdlClipboard::setText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  logWarn("clipboard: cannot set the text: {}", SDL_GetError());
  return false;
}

std::string SdlClipboard::text() const {
  if (!SDL_HasClipboardText()) return {};
  char* raw = SDL_GetClipboardText();
  if (!raw) return {};
  std::string out(raw);
  // The buffer belongs to the caller and must go back through SDL_free.
  SDL_free(raw);
  return out;
}

}  // namespace engine
