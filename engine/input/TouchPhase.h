#pragma once
// Where the single touch stands in the current frame.
namespace engine {

enum class TouchPhase {
  None,   // no touch
  Began,  // pressed this frame
  Held,   // down since an earlier frame
  Ended,  // released this frame
};

}  // namespace engine
