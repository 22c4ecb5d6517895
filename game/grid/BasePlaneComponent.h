#pragma once
// A turret item on the grid. Its picture is a child drawn above the item's
// position (the cell's touch area reaches a full height above its centre).
// Every turret on the grid counts in the profit per second; the ones outside
// the top row pay coins on their idle cycle, and a tap pays a tenth of a cycle.
// The top row's turrets fire; a round's end pauses them and a held turret fires.
#include "engine/tween/Tween.h"
#include "game/earning/IIdle.h"
#include "game/grid/NodeComponent.h"

namespace engine {
class SpriteRenderer;
class Transform;
}
class WeaponBehaviour;

class BasePlaneComponent : public NodeComponent, public IIdle {
 public:
  engine::SpriteRenderer* sprite_renderer = nullptr;
  engine::Transform* transform_renderer = nullptr;
  WeaponBehaviour* weapon_behaviour = nullptr;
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

  void IdleRegister() override;
  void IdleUnRegister() override;
  void EarnCoins() override;
  engine::Vec3 GetPosition() const override;
  engine::Vec3 GetPosition() override { return static_cast<const BasePlaneComponent*>(this)->GetPosition(); }
  bool IsStop() const override { return !IsIdleGold; }

  void OnDisable() override;

 private:
  void Recoil();
  engine::Tween recoil_;
};
