#pragma once
// Turns SDL events into the engine's input: the mouse, or the first finger
// down, becomes the single touch (in logical screen positions through the
// letterbox; presses on the bars are ignored); typed text, backspace and enter
// go to the focused input field; Escape and the close button quit; minimising
// the window pauses the game (background) and restoring it resumes.
#include <array>
#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/view/Letterbox.h"

union SDL_Event;

namespace engine {

class Engine;

class SdlInput {
 public:
  explicit SdlInput(Engine& engine) : engine_(engine) {}

  // The view as last drawn; pixelsPerPoint maps event coordinates (window
  // points) to renderer pixels, which differ on high-density screens.
  void setView(const Letterbox& view, int windowWidth, int windowHeight, Vec2 pixelsPerPoint = {1, 1});
  void handle(const SDL_Event& event);
  // Starts SDL's text input (and places the IME window) while a field is
  // focused, stops it otherwise. Call once per frame.
  void syncTextInput();

  bool minimised() const { return minimised_; }
  bool pointerDown() const { return mouseDown_ || fingerDown_; }

 private:
  Vec2 toScreen(float windowX, float windowY) const;
  bool insideView(Vec2 screen) const;
  void press(Vec2 screen);
  void move(Vec2 screen);
  void release(Vec2 screen);
  void setMinimised(bool m);

  Engine& engine_;
  Letterbox view_;
  int windowWidth_ = 720, windowHeight_ = 1280;
  Vec2 pixelsPerPoint_{1, 1};
  bool mouseDown_ = false;
  bool fingerDown_ = false;
  int64_t finger_ = 0;
  Vec2 last_{};
  bool minimised_ = false;
  bool textInputOn_ = true;  // SDL starts with text input enabled on desktops
  std::array<int, 4> ime_{};  // where the IME window was last placed
};

}  // namespace engine
