#pragma once
// Moves an object back and forth between two ends (local coordinates of its
// parent): it starts at a random end at a random height, moves towards the
// other end at 0.8 to 1.0 units per second, and at each end turns around with
// a new random height and speed, facing its direction, and tells OnMovingEnd.
#include <functional>

#include "engine/scene/Behaviour.h"
#include "engine/math/Vec.h"

namespace engine {
class SpriteRenderer;
class Transform;
}

class FxMoving : public engine::Behaviour {
 public:
  static constexpr float kMinSpeed = 0.8f;
  static constexpr float kMaxSpeed = 1.0f;

  engine::Vec3 _PositionStart{};
  engine::Vec3 _PositionEnd{};
  engine::Vec3 _OffsetRandomUp{};
  engine::Vec3 _OffsetRandomDown{};
  engine::Transform* _Transform = nullptr;  // moved; this object's own when unset
  engine::Vec3 _TransformPosition{};
  bool _Direction = true;  // towards the end
  float _Speed = kMinSpeed;
  // Turned to face the direction of travel (mirrored while moving towards the start).
  engine::SpriteRenderer* facing = nullptr;

  std::function<void()> OnMovingEnd;

  void OnEnable() override;
  void Update() override;

 private:
  void NewLeg();
  engine::Transform& moved();

  engine::Vec3 target_{};
};
