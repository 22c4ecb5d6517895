/*
 * Turns queued presses, moves and releases into one touch state per frame. The front end's calls
 * only append to queue_; onFrame() takes events from it in the Input phase, updates the position
 * and phase, and tells the UI.
 */
#include "engine/input/TouchInput.h"

#include "engine/core/Engine.h"
#include "engine/input/UiEventSystem.h"
#include "engine/view/Camera.h"
#include "engine/view/Letterbox.h"

namespace engine {

void TouchInput::press(Vec2 screen) { queue_.push_back({Kind::Press, screen}); }
void TouchInput::move(Vec2 screen) { queue_.push_back({Kind::Move, screen}); }
void TouchInput::release(Vec2 screen) { queue_.push_back({Kind::Release, screen}); }

Vec2 TouchInput::canvasPosition() const { return Letterbox::screenToCanvas(position_); }

Vec2 TouchInput::worldPosition() const { return engine_.subsystem<Camera>().screenToWorld(position_); }

void TouchInput::onFrame(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  // Began and Ended last one frame: without a new change they turn into Held and None here.
  phase_ = isDown_ ? TouchPhase::Held : TouchPhase::None;
  bool changed = false;
  while (!queue_.empty()) {
    const Event e = queue_.front();
    if (e.kind == Kind::Move) {
      position_ = e.position;
    } else if (e.kind == Kind::Press) {
      // The event stays queued for the next frame. Press, move, release in one batch gives press
      // and move now, the release next frame.
      if (changed) break;
      if (!isDown_) {
        isDown_ = true;
        phase_ = TouchPhase::Began;
        // Set before the UI call, because canvasPosition() reads it.
        position_ = e.position;
        overUi_ = engine_.subsystem<UiEventSystem>().pointerDown(canvasPosition());
        changed = true;
      }
    } else {
      if (changed) break;
      if (isDown_) {
        isDown_ = false;
        phase_ = TouchPhase::Ended;
        position_ = e.position;
        engine_.subsystem<UiEventSystem>().pointerUp(canvasPosition());
        changed = true;
      }
    }
    queue_.pop_front();
  }
}

}  // namespace engine
