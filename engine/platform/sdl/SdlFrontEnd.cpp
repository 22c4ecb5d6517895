/*
 * Opens an SDL window with a renderer and runs the engine in it. create() builds the parts in the
 * order they depend on each other: SDL, window, renderer, fonts, scene. A failure up to the
 * renderer returns null with a reason, and the destructor undoes whatever was already made. run()
 * creates the input object that pumpEvents() needs, then repeats events, step, text input, drawing
 * and waiting. A requested screenshot is taken between the end of the loop and loop.finish().
 */
#include "engine/platform/sdl/SdlFrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/platform/RunLoop.h"
#include "engine/platform/sdl/FontCache.h"
#include "engine/platform/sdl/FontLocator.h"
#include "engine/platform/sdl/PngWriter.h"
#include "engine/platform/sdl/SceneRenderer.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlRuntime.h"
#include "engine/view/Screen.h"

namespace engine {

namespace {

// A phone-shaped window that fits on the desktop: 9:16, at most 800 high by default.
void initialWindowSize(int& w, int& h) {
  h = 800;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) h = std::min(h, usable.h * 9 / 10);
  // With 768 usable rows h becomes 691 and w 388; when the bounds are unknown the window is
  // 450x800. The floor of 320 gives 180x320, the same minimum that create() sets on the window.
  h = std::max(h, 320);
  w = h * 9 / 16;
}

constexpr int kMinimisedFps = 10;  // how often a minimised window looks for events

}  // namespace

std::unique_ptr<SdlFrontEnd> SdlFrontEnd::create(const std::string& title, std::string& error) {
  // The constructor is private, so std::make_unique cannot be used here.
  std::unique_ptr<SdlFrontEnd> fe(new SdlFrontEnd());
  fe->runtime_ = std::make_unique<SdlRuntime>(SdlRuntime::Video);
  if (!fe->runtime_->ok()) {
    error = fe->runtime_->error();
    return nullptr;
  }
  // Without a display SDL may settle on a driver that shows nothing; that is
  // only wanted when asked for by name (tests use SDL_VIDEODRIVER=dummy).
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    error = "SDL found only its " + driver + " video driver";
    return nullptr;
  }
  int w = 0, h = 0;
  initialWindowSize(w, h);
  fe->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!fe->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(fe->window_, 180, 320);
  fe->renderer_ = SDL_CreateRenderer(fe->window_, -1, SDL_RENDERER_ACCELERATED);
  // Software rendering is the fallback for machines without a working accelerated driver.
  if (!fe->renderer_) fe->renderer_ = SDL_CreateRenderer(fe->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!fe->renderer_) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(fe->renderer_, &info) == 0)
    logInfo("window: {}x{} with the {} renderer (SDL video driver {})", w, h, info.name, SDL_GetCurrentVideoDriver());
  FontFace face;
  if (auto found = FontLocator::findDefault()) {
    face = *found;
    logInfo("fonts: {} ({}, face {})", face.family, face.path, face.index);
  } else {
    // A missing font is not fatal: the FontCache is then built from a default FontFace.
    logWarn("fonts: neither WenQuanYi Micro Hei nor Noto Sans CJK SC is installed; texts will not show");
  }
  fe->fonts_ = std::make_unique<FontCache>(face);
  fe->scene_ = std::make_unique<SceneRenderer>(fe->renderer_, *fe->fonts_);
  return fe;
}

SdlFrontEnd::~SdlFrontEnd() {
  // Textures die with their renderer; release ours first.
  scene_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  // runtime_ is declared first and so destroyed last, which keeps SDL_ttf up while the fonts are
  // released.
  fonts_.reset();
}

void SdlFrontEnd::pumpEvents() {
  // Sizes are read again each frame so that pointer positions follow a resize. A 450x800 window
  // with 900x1600 pixels gives 2 pixels per point; the clamp to 1 avoids dividing by zero.
  int ww = 1, wh = 1, pw = 1, ph = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  input_->setView(Letterbox::fit(pw, ph), ww, wh,
                  {static_cast<float>(pw) / std::max(ww, 1), static_cast<float>(ph) / std::max(wh, 1)});
  SDL_Event e;
  while (SDL_PollEvent(&e)) input_->handle(e);
}

void SdlFrontEnd::draw(Engine& engine) {
  scene_->render(engine);
  SDL_RenderPresent(renderer_);
}

int SdlFrontEnd::run(Engine& engine, const RunOptions& options) {
  input_ = std::make_unique<SdlInput>(engine);
  RunLoop loop(engine, options);
  // The result is dropped here; the first step gets the value of the next call, made inside the
  // loop.
  pacer_.beginFrame();
  while (loop.running()) {
    pumpEvents();
    if (engine.quitRequested()) break;
    loop.step(pacer_.beginFrame());
    // Runs after the step, so a field focused during it gets text input in the same frame.
    input_->syncTextInput();
    if (!input_->minimised()) draw(engine);
    // There is no wait once the loop has ended. A minimised window still steps, about every 100
    // ms, so it can notice being restored.
    if (loop.running())
      pacer_.waitForNextFrame(input_->minimised() ? kMinimisedFps : engine.subsystem<Screen>().targetFrameRate());
  }
  int code = 0;
  if (!options.screenshotPath.empty() && !saveScreenshot(engine, options.screenshotPath)) code = 1;
  loop.finish();
  return code;
}

bool SdlFrontEnd::saveScreenshot(Engine& engine, const std::string& path) {
  // The back buffer is undefined after a present: draw the final state again and read it before presenting.
  scene_->render(engine);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  // An empty size is rejected before SDL touches the buffer. RGBA32 means the bytes R, G, B, A in
  // memory on either endianness, with rows packed at w * 4 bytes.
  if (w <= 0 || h <= 0 || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) != 0) {
    logError("screenshot: cannot read the window's pixels: {}", SDL_GetError());
    return false;
  }
  SDL_RenderPresent(renderer_);
  if (!PngWriter::write(path, w, h, px.data(), w * 4)) return false;
  logInfo("screenshot: {} ({}x{})", path, w, h);
  return true;
}

}  // namespace engine
