#pragma once
// The player's touch as the game reads it, one touch at a time: pressed this
// frame, held, released this frame, with its screen and world position. The
// front end queues presses, moves and releases as they happen; at the start of
// each frame one change of state is taken from the queue (a press and a release
// that arrive together are seen on two frames, so neither is lost) and handed
// to the UI first. overUi() tells the game that the touch belongs to the UI.
// Reach it as engine.subsystem<TouchInput>().
#include <deque>

#include "engine/core/EngineSubsystem.h"
#include "engine/input/TouchPhase.h"
#include "engine/math/Vec.h"

namespace engine {

class Engine;

class TouchInput : public EngineSubsystem {
 public:
  explicit TouchInput(Engine& engine) : engine_(engine) {}

  // Queued by the front end (or a test); positions are logical screen positions.
  void press(Vec2 screen);
  void move(Vec2 screen);
  void release(Vec2 screen);

  TouchPhase phase() const { return phase_; }
  bool began() const { return phase_ == TouchPhase::Began; }
  bool down() const { return phase_ == TouchPhase::Began || phase_ == TouchPhase::Held; }
  bool ended() const { return phase_ == TouchPhase::Ended; }
  // True when the current (or just ended) touch was pressed on a UI element.
  bool overUi() const { return overUi_; }

  Vec2 screenPosition() const { return position_; }
  Vec2 canvasPosition() const;
  Vec2 worldPosition() const;

  void onFrame(FramePhase phase) override;
  FrameSlot frameSlot() const override { return FrameSlot::Touch; }

 private:
  enum class Kind { Press, Move, Release };
  struct Event {
    Kind kind;
    Vec2 position;
  };

  Engine& engine_;
  std::deque<Event> queue_;
  TouchPhase phase_ = TouchPhase::None;
  bool isDown_ = false;
  bool overUi_ = false;
  Vec2 position_{};
};

}  // namespace engine
