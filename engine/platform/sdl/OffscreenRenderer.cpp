/*
 * Builds an SDL software renderer over a memory surface, draws engine frames into it and reads the
 * pixels back. The constructor sets things up in dependency order and stops at the first failure,
 * leaving the reason in error_. After that, render does nothing without a renderer, and the
 * readers work straight from the surface, which keeps the last frame until the next render.
 */
#include "engine/platform/sdl/OffscreenRenderer.h"

#include <SDL.h>

#include "engine/log/Logger.h"
#include "engine/platform/sdl/FontCache.h"
#include "engine/platform/sdl/FontLocator.h"
#include "engine/platform/sdl/PngWriter.h"
#include "engine/platform/sdl/SceneRenderer.h"
#include "engine/platform/sdl/SdlRuntime.h"

namespace engine {

// Sizes below 1 become 1, so 0 x 50 gives a 1 x 50 surface.
OffscreenRenderer::OffscreenRenderer(int width, int height, const FontFace* face)
    : width_(width < 1 ? 1 : width), height_(height < 1 ? 1 : height) {
  // Only SDL_ttf is needed; the software renderer draws into a plain surface.
  runtime_ = std::make_unique<SdlRuntime>(SdlRuntime::None);
  if (!runtime_->ok()) {
    error_ = "cannot start SDL_ttf: " + runtime_->error();
    return;
  }
  // RGBA32 means the bytes lie in the order R, G, B, A on either endianness, which pixel and
  // pixelsRgba rely on.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface_) {
    error_ = std::string("cannot create an offscreen surface: ") + SDL_GetError();
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    error_ = std::string("cannot create the software renderer: ") + SDL_GetError();
    return;
  }
  FontFace chosen;
  if (face) {
    chosen = *face;
  } else if (auto found = FontLocator::findDefault()) {
    chosen = *found;
  } else {
    logWarn("offscreen: no UI font found (install fonts-wqy-microhei); texts will not show");
  }
  fonts_ = std::make_unique<FontCache>(chosen);
  scene_ = std::make_unique<SceneRenderer>(renderer_, *fonts_);
}

// The surface goes after the renderer that draws into it, and the fonts after the scene that
// refers to them. runtime_ is a member, so it outlives this whole body.
OffscreenRenderer::~OffscreenRenderer() {
  // Textures belong to the renderer: drop them before it goes.
  scene_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  fonts_.reset();
}

void OffscreenRenderer::render(Engine& engine) {
  if (!renderer_) return;
  scene_->render(engine);
  SDL_RenderPresent(renderer_);
}

Color OffscreenRenderer::pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color{0, 0, 0, 0};
  // Rows are pitch bytes apart, which may be more than width * 4.
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
  const uint8_t* p = row + static_cast<size_t>(x) * 4;
  return Color::rgba8(p[0], p[1], p[2], p[3]);
}

std::vector<uint8_t> OffscreenRenderer::pixelsRgba() const {
  std::vector<uint8_t> out;
  if (!surface_) return out;
  out.resize(static_cast<size_t>(width_) * height_ * 4);
  for (int y = 0; y < height_; ++y) {
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    // Copying row by row drops any padding, so the result is tightly packed and savePng can pass
    // width * 4 as the stride.
    std::copy(row, row + static_cast<size_t>(width_) * 4, out.begin() + static_cast<size_t>(y) * width_ * 4);
  }
  return out;
}

bool OffscreenRenderer::savePng(const std::string& path) const {
  if (!surface_) {
    logError("offscreen: nothing to save to {}: {}", path, error_);
    return false;
  }
  const std::vector<uint8_t> px = pixelsRgba();
  return PngWriter::write(path, width_, height_, px.data(), width_ * 4);
}

}  // namespace engine
