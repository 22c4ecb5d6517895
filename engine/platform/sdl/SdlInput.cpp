/*
 * Translates SDL events into calls on the engine's touch input, UI event system and clock.
 * setView() has to run before handle() and syncTextInput(), because both convert positions with
 * the stored view and pixel ratio. handle() lets one pointer at a time through, either the left
 * mouse button or one finger, and holds it until its release or until the window loses focus.
 * syncTextInput() then compares the focused field with the state last given to SDL and calls SDL
 * just for the differences.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/TouchInput.h"
#include "engine/input/UiEventSystem.h"
#include "engine/log/Logger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/view/Screen.h"

namespace engine {

void SdlInput::setView(const Letterbox& view, int windowWidth, int windowHeight, Vec2 pixelsPerPoint) {
  view_ = view;
  windowWidth_ = std::max(windowWidth, 1);
  windowHeight_ = std::max(windowHeight, 1);
  pixelsPerPoint_ = pixelsPerPoint;
}

// Goes from window points to renderer pixels and then through the letterbox. At 2 pixels per
// point, a click at (225, 400) is looked up as pixel (450, 800).
Vec2 SdlInput::toScreen(float windowX, float windowY) const {
  return view_.windowToScreen({windowX * pixelsPerPoint_.x, windowY * pixelsPerPoint_.y});
}

// Checked for presses alone: a drag that began inside may move and end over the bars.
bool SdlInput::insideView(Vec2 s) const {
  return s.x >= 0 && s.y >= 0 && s.x <= Screen::kLogicalWidth && s.y <= Screen::kLogicalHeight;
}

void SdlInput::press(Vec2 screen) {
  last_ = screen;
  engine_.subsystem<TouchInput>().press(screen);
}

void SdlInput::move(Vec2 screen) {
  last_ = screen;
  engine_.subsystem<TouchInput>().move(screen);
}

void SdlInput::release(Vec2 screen) {
  // last_ is kept by press, move and release so that a lost focus can end the touch where it was
  // last seen.
  last_ = screen;
  engine_.subsystem<TouchInput>().release(screen);
}

void SdlInput::setMinimised(bool m) {
  // Repeated events change nothing, so the engine gets one pause and one resume per change.
  if (minimised_ == m) return;
  minimised_ = m;
  logInfo("window {}: game {}", m ? "minimised" : "restored", m ? "paused" : "resumed");
  engine_.clock().setPaused(m);
  engine_.setApplicationPaused(m);
}

void SdlInput::handle(const SDL_Event& e) {
  UiEventSystem& ui = engine_.subsystem<UiEventSystem>();
  switch (e.type) {
    case SDL_QUIT:
      engine_.quit();
      break;
    case SDL_KEYDOWN:
      switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
          engine_.quit();
          break;
        case SDLK_BACKSPACE:
          ui.backspace();
          break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          ui.submit();
          break;
        case SDLK_v:
          // Pasting needs a focused field and either Ctrl key. SDL hands over a copy of the
          // clipboard text, which is freed after use.
          if ((e.key.keysym.mod & KMOD_CTRL) && ui.wantsTextInput() && SDL_HasClipboardText()) {
            char* text = SDL_GetClipboardText();
            if (text) {
              ui.typeText(text);
              SDL_free(text);
            }
          }
          break;
        default:
          break;
      }
      break;
    case SDL_TEXTINPUT:
      ui.typeText(e.text.text);
      break;
    case SDL_TEXTEDITING:
      if (ui.wantsTextInput()) ui.setComposition(e.edit.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports touches as mouse events with SDL_TOUCH_MOUSEID; dropping them keeps a
      // finger from counting twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_ || mouseDown_) break;
      // A press on the bars leaves mouseDown_ false, so the motion and release that follow it are
      // ignored too.
      if (const Vec2 s = toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)); insideView(s)) {
        mouseDown_ = true;
        press(s);
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      move(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      release(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    // Fingers come normalised to the window; only the first one down counts.
    case SDL_FINGERDOWN:
      if (fingerDown_ || mouseDown_) break;
      // Multiplying by the window size gives points, as for the mouse: x = 0.5 in a 450 point
      // window is 225.
      if (const Vec2 s = toScreen(e.tfinger.x * windowWidth_, e.tfinger.y * windowHeight_); insideView(s)) {
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        press(s);
      }
      break;
    case SDL_FINGERMOTION:
      if (fingerDown_ && e.tfinger.fingerId == finger_) move(toScreen(e.tfinger.x * windowWidth_, e.tfinger.y * windowHeight_));
      break;
    case SDL_FINGERUP:
      // Other fingers lifting must not end the touch; just the id stored at the press can.
      if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
      fingerDown_ = false;
      release(toScreen(e.tfinger.x * windowWidth_, e.tfinger.y * windowHeight_));
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        // Only minimising counts: windows are hidden and shown once while they open.
        case SDL_WINDOWEVENT_MINIMIZED:
          setMinimised(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window can come back maximised, so this resumes as well; if it was not
        // minimised, setMinimised() returns at once.
        case SDL_WINDOWEVENT_MAXIMIZED:
          setMinimised(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // A touch must not stay down when the button is released elsewhere.
          if (pointerDown()) {
            // Clearing the flags first means a button or finger release arriving later is ignored
            // instead of releasing twice.
            mouseDown_ = fingerDown_ = false;
            release(last_);
          }
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void SdlInput::syncTextInput() {
  InputField* field = engine_.subsystem<UiEventSystem>().focusedField();
  if (!field) {
    // textInputOn_ starts true, so the first call without a focused field switches SDL's text
    // input off.
    if (textInputOn_) SDL_StopTextInput();
    textInputOn_ = false;
    return;
  }
  if (auto* rt = field->getComponent<RectTransform>()) {
    const Rect r = rt->canvasRect();
    // Canvas y grows upwards, so the top left corner is at r.y + r.h.
    const Vec2 tl = view_.canvasToWindow({r.x, r.y + r.h});
    // SDL wants window points, so pixels are divided by the ratio: a field 300 wide at scale 1.5
    // and ratio 2 becomes 225 points.
    const float sx = pixelsPerPoint_.x > 0 ? pixelsPerPoint_.x : 1, sy = pixelsPerPoint_.y > 0 ? pixelsPerPoint_.y : 1;
    SDL_Rect ime{static_cast<int>(std::lround(tl.x / sx)), static_cast<int>(std::lround(tl.y / sy)),
                 static_cast<int>(std::lround(r.w * view_.scale() / sx)), static_cast<int>(std::lround(r.h * view_.scale() / sy))};
    // Sent again when the field or view has moved, and also whenever text input is about to start.
    if (ime.x != ime_[0] || ime.y != ime_[1] || ime.w != ime_[2] || ime.h != ime_[3] || !textInputOn_) {
      SDL_SetTextInputRect(&ime);
      ime_ = {ime.x, ime.y, ime.w, ime.h};
    }
  }
  if (!textInputOn_) SDL_StartTextInput();
  textInputOn_ = true;
}

}  // namespace engine
