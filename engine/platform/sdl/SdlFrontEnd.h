#pragma once
// The desktop window: a resizable portrait window showing the logical view
// letterboxed, paced to the Screen's frame rate (60, or 30 with the battery
// saver), fed by SdlInput. While minimised the game is paused and nothing is
// drawn. create() fails (with the reason) when there is no display, so the
// caller can run headless instead.
#include <memory>
#include <string>

#include "engine/platform/IFrontEnd.h"
#include "engine/platform/headless/FramePacer.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class FontCache;
class SceneRenderer;
class SdlInput;
class SdlRuntime;

class SdlFrontEnd : public IFrontEnd {
 public:
  static std::unique_ptr<SdlFrontEnd> create(const std::string& title, std::string& error);
  // Tests pace with a fake clock.
  void setPacer(FramePacer pacer) { pacer_ = std::move(pacer); }
  ~SdlFrontEnd() override;

  const char* name() const override { return "window"; }
  int run(Engine& engine, const RunOptions& options) override;

  // Reads the window's last drawn frame and writes it as a PNG.
  bool saveScreenshot(Engine& engine, const std::string& path);

 private:
  SdlFrontEnd() = default;
  void pumpEvents();
  void draw(Engine& engine);

  std::unique_ptr<SdlRuntime> runtime_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FontCache> fonts_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<SdlInput> input_;
  FramePacer pacer_;
};

}  // namespace engine
