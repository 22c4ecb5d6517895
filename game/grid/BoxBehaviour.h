#pragma once
// A gift box on the grid. It falls onto its cell, and a tap opens it once it
// has landed: the item it carries takes its place. Always busy, so it is
// never dragged, merged or swapped.
#include <functional>

#include "data/enums/BoxEnums.h"
#include "data/tables/BoxData.h"
#include "game/grid/NodeComponent.h"

namespace engine {
class SpriteRenderer;
}

class BoxBehaviour : public NodeComponent {
 public:
  static constexpr float kFallHeight = 3.0f;
  static constexpr double kFallSeconds = 0.5;

  PoolEnums::PoolId _PoolId = PoolEnums::PoolId::BaseItemBox;
  bool IsReady = false;
  engine::SpriteRenderer* _SpriteBox = nullptr;
  const BoxData* _BoxData = nullptr;
  BoxEnums::BoxId _BoxId = BoxEnums::BoxId::RandomBox;

  void TouchBusy() override { UnBox(); }
  // Falls from kFallHeight above the position and lands there.
  NodeComponent* SetPosition(engine::Vec3 position) override;
  PoolEnums::PoolId GetPoolId() override { return _PoolId; }
  void SetIcon(BoxEnums::BoxId id);
  void UnBox();

  // Called when the box lands; the grid plays its sound there.
  std::function<void(BoxBehaviour&)> onLanded;
  // Called to open it (the grid places the item and takes the box back).
  std::function<void(BoxBehaviour&)> onOpen;
};
