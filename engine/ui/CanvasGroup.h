#pragma once
// Fades and locks a whole UI subtree: alpha multiplies every element below,
// interactable=false disables every button below, blocksRaycasts=false lets
// touches pass through.
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Product of the alphas of every group on the object and its parents.
  static float effectiveAlpha(const GameObject& go);
  static bool effectiveInteractable(const GameObject& go);
  static bool effectiveBlocksRaycasts(const GameObject& go);
};

}  // namespace engine
