#pragma once
// One cell of the grid: its face, the translucent icon left behind while its
// item is dragged, the highlight, the lock of a closed cell and the level
// badge. Children are drawn above the cell's position, like the items.
#include <string>

#include "engine/tween/Tween.h"
#include "game/grid/INodeGrid.h"
#include "game/grid/NodeComponent.h"

namespace engine {
class SpriteRenderer;
class Transform;
class WorldText;
}
class NumberIcon;

class NodeGridComponent : public NodeComponent, public INodeGrid {
 public:
  static constexpr float kIconAlpha = 0.4f;

  const NumberIcon* _ItemNodeImage = nullptr;  // badge icons by level
  engine::SpriteRenderer* sprite_renderer = nullptr;
  engine::Transform* _TransformIconBack = nullptr;
  engine::Transform* _TransformOutlineSelect = nullptr;
  engine::Transform* transform_lock = nullptr;
  engine::WorldText* label_unlock_price = nullptr;
  engine::Transform* transform_level_group = nullptr;
  engine::SpriteRenderer* level_badge = nullptr;
  engine::Transform* transform_face = nullptr;
  int _InstanceId = -1;
  int _Level = -1;
  bool _IsBusy = false;
  bool _IsActive = false;

  // The firing row's cells wear their own colour.
  NodeComponent* SetIndex(int xColumn, int yRow) override;

  void EnableIconItem(int level, const std::string& key) override;
  void DisableIconItem() override;
  void EnableIconBack() override;
  void DisableIconBack() override;
  void EnableOutline(int instanceId, int level) override;
  void DisableOutline() override;
  void SetInfo(int instanceId, int level) override;
  void SetState(bool isActive) override { _IsActive = isActive; }
  void EnableLevel(int level) override;
  void DisableLevel() override;
  void Enable() override;
  void Disable() override;

  // A closed cell (inside the full grid, outside the open area) shows its lock.
  void ShowLocked();
  bool IsOutlined() const;
  bool IsIconShown() const;

 private:
  engine::Tween outlinePulse_;
};
