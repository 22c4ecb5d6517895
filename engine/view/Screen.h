#pragma once
// The phone-shaped view the game is drawn in: a logical portrait screen of
// 720 x 1280 units, whatever the window's real size (the front end scales it to
// fit and letterboxes the rest), and the frame rate the game asks for.
// Reach it as engine.subsystem<Screen>().
#include "engine/core/EngineSubsystem.h"

namespace engine {

class Engine;

class Screen : public EngineSubsystem {
 public:
  static constexpr float kLogicalWidth = 720.0f;
  static constexpr float kLogicalHeight = 1280.0f;

  explicit Screen(Engine&) {}

  // Frames per second the front end paces to (the game sets 30 for its battery saver).
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps < 1 ? 1 : fps; }

 private:
  int targetFrameRate_ = 60;
};

}  // namespace engine
