/*
 * Works out which CanvasGroup settings hold for an object by walking from its own transform up
 * through every parent. Alphas multiply, so 0.5 inside 0.5 gives 0.25, while a single group that
 * refuses interaction or raycasts settles the answer for everything below it.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace engine {

float CanvasGroup::effectiveAlpha(const GameObject& go) {
  float a = 1.0f;
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (auto* g = t->gameObject().getComponent<CanvasGroup>()) a *= g->alpha;
  return a;
}

bool CanvasGroup::effectiveInteractable(const GameObject& go) {
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (auto* g = t->gameObject().getComponent<CanvasGroup>(); g && !g->interactable) return false;
  return true;
}

bool CanvasGroup::effectiveBlocksRaycasts(const GameObject& go) {
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (auto* g = t->gameObject().getComponent<CanvasGroup>(); g && !g->blocksRaycasts) return false;
  return true;
}

}  // namespace engine
