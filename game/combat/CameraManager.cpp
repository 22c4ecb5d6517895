#include "game/combat/CameraManager.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/view/Camera.h"

void CameraManager::FxShakeCamera() {
  engine::Camera& camera = engine().subsystem<engine::Camera>();
  if (shake_left_ <= 0) rest_ = camera.position;  // a shake during a shake restarts from the rest position
  shake_left_ = shake_duration;
}

void CameraManager::LateUpdate() {
  if (shake_left_ <= 0) return;
  engine::Camera& camera = engine().subsystem<engine::Camera>();
  shake_left_ -= engine().clock().deltaTime();
  if (shake_left_ <= 0) {
    camera.position = rest_;
    return;
  }
  // A damped wobble on both axes, the same on every run.
  const float t = shake_duration - shake_left_;
  const float amount = shake_strength * (shake_left_ / shake_duration);
  camera.position = {rest_.x + amount * std::sin(t * 90.0f), rest_.y + amount * std::cos(t * 70.0f)};
}
