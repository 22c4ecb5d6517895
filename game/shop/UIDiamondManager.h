#pragma once
// The diamond shop's view: the free pack and the text of its wait.
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}
class DiamondItemView;

class UIDiamondManager : public engine::Behaviour {
 public:
  engine::GameObject* _TransformHud = nullptr;
  DiamondItemView* _ItemViewFree = nullptr;
  engine::Text* _TextNextTimeViewFree = nullptr;
  engine::Text* _LabelDiamondShop = nullptr;

  // Finds the named elements (the free pack gets its view) and hides the shop.
  void Bind();
  void Init();
  void UpdateState(bool is_unlocked);
};
