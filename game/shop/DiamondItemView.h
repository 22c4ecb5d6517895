#pragma once
// One pack of the diamond shop: its diamonds, an optional sale badge and its
// button. A locked pack ignores presses and shows its button off.
#include <functional>

#include "engine/scene/Behaviour.h"
#include "game/shop/IAPData.h"

namespace engine {
class Button;
class GameObject;
class Text;
}

class DiamondItemView : public engine::Behaviour {
 public:
  IAPData _IapData;
  engine::Text* _TextValue = nullptr;
  engine::Text* _TextSalePercents = nullptr;
  engine::GameObject* _TransformSale = nullptr;
  engine::Button* _Button = nullptr;
  bool IsLocked = false;
  // Runs when an unlocked pack is pressed (the shop asks for the video).
  std::function<void(const IAPData&)> onBuy;

  // Finds the named elements below the pack's root and wires its button.
  void Bind();
  void Init();
  void SetLocked(bool locked);
  void DoBuy();
};
