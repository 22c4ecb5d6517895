#pragma once
// Easing curves for tweens: map the normalised time t in [0, 1] to progress.
// Every curve gives 0 at t = 0 and 1 at t = 1. The back curves overshoot:
// InBack dips below 0 before it rises (fly-aways), OutBack passes 1 and
// settles back (pop-ins); the overshoot constant 1.70158 gives about 10 %.
namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

float evaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace engine
