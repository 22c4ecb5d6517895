/*
 * Plays the merge grid by feeding synthetic touches to the input subsystem, one gesture at a time.
 * While idle, Update counts down a pause and asks PlanMove for two world points. It then spreads
 * press, moves and release over successive frames. A tap is a drag whose two points are equal.
 */
#include "ui/GridAutoPlayer.h"

#include "engine/core/Engine.h"
#include "engine/input/TouchInput.h"
#include "engine/view/Camera.h"
#include "game/grid/BoxBehaviour.h"
#include "game/grid/GameManager.h"
#include "game/grid/NodeComponent.h"

engine::Vec2 GridAutoPlayer::ScreenOf(engine::Vec3 world) const {
  return engine().subsystem<engine::Camera>().worldToScreen({world.x, world.y});
}

bool GridAutoPlayer::PlanMove() {
  GameManager* grid = GameManager::InstanceIn(engine());
  if (!grid || !grid->_IsReady || !grid->_IsTouchReady) return false;
  const float lift = grid->_HeightOffset * 0.5f;  // the pictures stand half a cell up
  for (int x = 0; x < grid->_Column(); ++x)
    for (int y = 0; y < grid->_Row(); ++y)
      if (auto* box = dynamic_cast<BoxBehaviour*>(grid->GetNodeInGrid(x, y)); box && box->IsReady) {
        from_ = to_ = box->GetPosition() + engine::Vec3{0, lift, 0};
        return true;
      }
  // Anything but exactly two positions means no pair to drag.
  const auto pair = grid->GetRandomFreeToUseItemNode();
  if (pair.size() != 2) {
    // Nothing to merge: tap a turret for its coins.
    for (int x = 0; x < grid->_Column(); ++x)
      for (int y = 0; y < grid->_Row(); ++y)
        if (NodeComponent* n = grid->GetNodeInGrid(x, y); n && !n->IsBusy()) {
          from_ = to_ = n->GetPosition() + engine::Vec3{0, lift, 0};
          return true;
        }
    return false;
  }
  from_ = pair[0] + engine::Vec3{0, lift, 0};
  to_ = pair[1] + engine::Vec3{0, lift, 0};
  return true;
}

void GridAutoPlayer::Update() {
  auto& touch = engine().subsystem<engine::TouchInput>();
  if (step_ < 0) {
    wait_ -= engine().clock().deltaTime();
    // When no move is found, wait_ stays at or below zero, so planning is retried on the next
    // update.
    if (wait_ > 0 || !PlanMove()) return;
    touch.press(ScreenOf(from_));
    step_ = 0;
    return;
  }
  ++step_;
  // Steps 1 to 7 move to 1/8 through 7/8 of the path; step 8 releases exactly on to_.
  if (step_ < kDragFrames) {
    const float t = static_cast<float>(step_) / kDragFrames;
    touch.move(ScreenOf(from_ + (to_ - from_) * t));
    return;
  }
  touch.release(ScreenOf(to_));
  step_ = -1;
  wait_ = kPauseSeconds;
}
