/*
 * Compile-time constants reached through the class name without an object; a changed value takes
 * effect only once the code that includes it is rebuilt.
 */
#pragma once

// Durations of the game's motions, in seconds.
class Durations {
 public:
  // Equal values are not linked: changing this 0.2 leaves DurationShakeScale at 0.2.
  static constexpr float DurationMovingMerge = 0.2f;
  static constexpr float DurationMoving = 0.1f;
  static constexpr float DurationMovingLine = 0.5f;
  static constexpr float DurationShakeScale = 0.2f;
  static constexpr float DurationShake = 0.1f;
  static constexpr float DurationFillAmount = 0.2f;
  static constexpr float DurationTimeScale = 0.1f;
  static constexpr float DurationScale = 0.2f;
  static constexpr float DurationDrop = 0.2f;
  static constexpr float DurationMovingUpFx = 0.5f;
  static constexpr float DurationMovingBack = 1.0f;
  static constexpr float DurationFade = 0.35f;
  static constexpr float DurationMovingHand = 1.0f;
};
