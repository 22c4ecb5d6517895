#pragma once
// One plain tween (a property eased towards an end value) or delayed call.
// Typed text and value setters keep their strings and setter in the
// manager's side table, so most records hold no heap state.
#include <cstdint>

#include "engine/tween/RotateMode.h"
#include "engine/tween/TweenTiming.h"

namespace engine {

struct TweenRecord : TweenTiming {
  enum class Kind : uint8_t {
    Position, LocalPosition, Rotation, LocalRotation, Scale, PunchPosition, PunchRotation, PunchScale,
    ShakePosition, ShakeRotation, ShakeScale, CanvasAlpha, GraphicAlpha, GraphicColor, Fill, TypeText, Value,
    Delay
  };

  void* target = nullptr;
  float from[4] = {};
  float to[4] = {};
  uint32_t extra = kNone;  // slot in the manager's text/setter table
  int vibrato = 10;
  Kind kind = Kind::Delay;
  RotateMode rotateMode = RotateMode::Shortest;
};

}  // namespace engine
