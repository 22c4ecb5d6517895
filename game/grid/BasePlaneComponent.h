#pragma once
// A turret item on the grid. Its picture is a child drawn above the item's
// position (the cell's touch area reaches a full height above its centre).
// The top row's turrets fire; the others earn coins on a timer, which the
// earning part runs through the enable and disable hooks.
#include "game/grid/NodeComponent.h"

namespace engine {
class SpriteRenderer;
class Transform;
}

class BasePlaneComponent : public NodeComponent {
 public:
  engine::SpriteRenderer* sprite_renderer = nullptr;
  engine::Transform* transform_renderer = nullptr;
  bool IsMinerGold = false;
  bool IsIdleGold = false;
  bool IsIdlePause = false;
  bool IsIdleMinerGold = false;

  NodeComponent* Init(const ItemNodeData& data) override;
  NodeComponent* SetIndex(int xColumn, int yRow) override;
  void SetBusy(bool busy) override { IsMinerGold = busy; }
  void SetEnable() override;
  void SetDisable() override;
  void RefreshLevel() override;
  void TouchBusy() override {}
  void TouchHit() override;
  void SetStatePause(bool state, bool force_resume_state) override;
  bool IsBusy() override { return IsMinerGold; }

  // The idle-earning registration (the earning part fills in what it does).
  void IdleRegister();
  void IdleUnRegister();
  bool IsStop() const { return !IsIdleGold; }

  void OnDisable() override;
};
