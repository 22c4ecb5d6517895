#pragma once
// The scene camera's shake: a short wobble of the camera position that ends
// where it started (heavy enemy deaths, a lost round).
#include "engine/core/SingletonBehaviour.h"
#include "engine/math/Vec.h"

class CameraManager : public engine::SingletonBehaviour<CameraManager> {
 public:
  float shake_duration = 0.3f;
  float shake_strength = 0.15f;

  void FxShakeCamera();
  bool IsShaking() const { return shake_left_ > 0; }

  void LateUpdate() override;

 private:
  engine::Vec2 rest_{};
  float shake_left_ = 0;
};
