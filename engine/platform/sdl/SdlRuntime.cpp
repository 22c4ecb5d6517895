/*
 * Starts the requested SDL subsystems and SDL_ttf on construction and releases them on
 * destruction.
 */
#include "engine/platform/sdl/SdlRuntime.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine {

SdlRuntime::SdlRuntime(uint32_t subsystems) {
  if (subsystems & Video) sdlFlags_ |= SDL_INIT_VIDEO | SDL_INIT_EVENTS;
  if (subsystems & Audio) sdlFlags_ |= SDL_INIT_AUDIO;
  if (SDL_InitSubSystem(sdlFlags_) != 0) {
    error_ = SDL_GetError();
    return;
  }
  // Set before TTF_Init so that the destructor still releases SDL when SDL_ttf fails.
  sdlInit_ = true;
  if (TTF_Init() != 0) {
    error_ = TTF_GetError();
    return;
  }
  ttfInit_ = true;
  ok_ = true;
}

SdlRuntime::~SdlRuntime() {
  if (ttfInit_) TTF_Quit();
  if (sdlInit_) SDL_QuitSubSystem(sdlFlags_);
  // Full shutdown waits until no subsystem is held by anyone else.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace engine
