#pragma once
// Draws an engine's scene into memory with SDL's software renderer: no window
// and no display needed. Used for screenshots of headless runs, the renderer
// tests and the gallery benchmark.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/platform/sdl/FontFace.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Engine;
class FontCache;
class SceneRenderer;
class SdlRuntime;

class OffscreenRenderer {
 public:
  // Without a face the default UI font is looked up.
  explicit OffscreenRenderer(int width = 720, int height = 1280, const FontFace* face = nullptr);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }

  void render(Engine& engine);
  // The colour of one pixel of the last frame (window pixels, origin top left).
  Color pixel(int x, int y) const;
  std::vector<uint8_t> pixelsRgba() const;
  // Writes the last frame as a PNG; false (and logged) on failure.
  bool savePng(const std::string& path) const;

  int width() const { return width_; }
  int height() const { return height_; }
  SceneRenderer& scene() { return *scene_; }
  FontCache& fonts() { return *fonts_; }

 private:
  int width_, height_;
  std::unique_ptr<SdlRuntime> runtime_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FontCache> fonts_;
  std::unique_ptr<SceneRenderer> scene_;
  std::string error_;
};

}  // namespace engine
