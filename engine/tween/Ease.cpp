/*
 * Evaluates each easing curve directly from its formula, without state. The overshoot s matters to
 * the three back curves only.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float evaluateEase(Ease ease, float t, float s) {
  // Only the input is clamped; back curves still leave [0, 1].
  t = std::clamp(t, 0.0f, 1.0f);
  constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return -t * (t - 2);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      // Shifts t to [-1, 0], so t = 0.5 gives -0.125 + 1 = 0.875.
      const float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      const float u = 2 * t - 2;
      return 0.5f * u * u * u + 1;
    }
    case Ease::InSine:
      // Returns exactly 1 at the end rather than relying on how cos rounds near pi/2.
      return t >= 1 ? 1.0f : 1 - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1);
    case Ease::InBack:
      return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      const float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
      // Each half has half the height, hence a larger constant: 1.70158 becomes about 2.595.
      const float k = s * 1.525f;
      if (t < 0.5f) {
        const float u = 2 * t;
        return 0.5f * (u * u * ((k + 1) * u - k));
      }
      const float u = 2 * t - 2;
      return 0.5f * (u * u * ((k + 1) * u + k) + 2);
    }
  }
  return t;
}

}  // namespace engine
