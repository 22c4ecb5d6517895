#pragma once
#include "engine/math/Vec.h"

// Animation and timing constants shared by the screens (seconds, or volume fractions).
class VariablesEnums {
 public:
  static constexpr float AnimationDurationFade = 0.5f;
  static constexpr float FillAmountDurationFade = 0.2f;
  static constexpr float AnimationDurationShake = 0.3f;
  static constexpr float VolumeMusicPlayer = 1.0f;
  static constexpr float VolumeSoundPlayer = 0.7f;
  static constexpr float WaitForSeconds = 1.0f;
  static constexpr float WaitForHalfSeconds = 0.5f;
  static constexpr float WaitForDoubleFrame = 0.25f;
  static constexpr engine::Vec3 AnimationShakeLength{0.1f, 0.1f, 0.1f};
};
