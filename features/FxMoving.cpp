/*
 * Moves a position frame by frame towards a target and writes it to the moved transform. Each
 * enabling picks a fresh end and height; NewLeg then sets the target, speed and facing from
 * _Direction, so the direction must be set before it is called.
 */
#include "features/FxMoving.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/SpriteRenderer.h"

engine::Transform& FxMoving::moved() { return _Transform ? *_Transform : transform(); }

void FxMoving::OnEnable() {
  auto& random = engine().random();
  _Direction = random.range(0, 2) == 0;
  const engine::Vec3 from = _Direction ? _PositionStart : _PositionEnd;
  _TransformPosition = {from.x, from.y + random.range(-_OffsetRandomDown.y, _OffsetRandomUp.y), from.z};
  moved().setLocalPosition(_TransformPosition);
  NewLeg();
}

// The next end to reach, at a new height and speed.
void FxMoving::NewLeg() {
  auto& random = engine().random();
  const engine::Vec3 to = _Direction ? _PositionEnd : _PositionStart;
  target_ = {to.x, to.y + random.range(-_OffsetRandomDown.y, _OffsetRandomUp.y), to.z};
  _Speed = random.range(kMinSpeed, kMaxSpeed);
  if (facing) facing->flipX = !_Direction;
}

void FxMoving::Update() {
  const float step = _Speed * engine().clock().deltaTime();
  const engine::Vec3 d = target_ - _TransformPosition;
  const float left = std::sqrt(d.x * d.x + d.y * d.y);
  // An end closer than this frame's step is taken exactly, which also keeps a distance of 0 out of
  // the division below.
  if (left <= step) {
    _TransformPosition = target_;
    _Direction = !_Direction;
    NewLeg();
    // Told last, so the handler already sees the new direction, target and speed.
    if (OnMovingEnd) OnMovingEnd();
  } else {
    _TransformPosition = _TransformPosition + d * (step / left);
  }
  moved().setLocalPosition(_TransformPosition);
}
