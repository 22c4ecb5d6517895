/*
 * Flattens the canvas hierarchies into one list for drawing and hit testing. collect() keeps the
 * outermost canvases, sorts them, folds in the groups above each, then lets visit() walk the tree.
 * Alpha and flags go down by value, so one sibling's group never affects another.
 */
#include "engine/input/UiDrawOrder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// An inactive or dying object cuts off its whole subtree. Group alphas multiply: 0.5 on a parent
// and 0.5 on its child give the child's node 0.25.
void visit(GameObject& go, float alpha, bool interactable, bool blocks, std::vector<UiDrawOrder::Node>& out) {
  if (!go.activeSelf() || go.pendingDestroy()) return;
  if (auto* g = go.getComponent<CanvasGroup>()) {
    alpha *= g->alpha;
    interactable = interactable && g->interactable;
    blocks = blocks && g->blocksRaycasts;
  }
  // Pushed before the children, which puts a parent behind them. Without a RectTransform the
  // object gets no node, but its children are still visited.
  if (auto* rt = go.getComponent<RectTransform>()) out.push_back({&go, rt, alpha, interactable, blocks});
  for (Transform* c : go.transform().children()) visit(c->gameObject(), alpha, interactable, blocks, out);
}

bool hasCanvasAbove(const GameObject& go) {
  for (const Transform* t = go.transform().parent(); t; t = t->parent())
    if (t->gameObject().getComponent<Canvas>()) return true;
  return false;
}

}  // namespace

void UiDrawOrder::collect(const Engine& engine, std::vector<Node>& out) {
  out.clear();
  std::vector<Canvas*> canvases = engine.findObjectsOfType<Canvas>();
  // A canvas inside another one is drawn as part of its parent.
  std::erase_if(canvases, [](Canvas* c) { return hasCanvasAbove(c->gameObject()); });
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* c : canvases) {
    GameObject& root = c->gameObject();
    float alpha = 1;
    bool interactable = true, blocks = true;
    // Groups above the canvas still apply.
    for (const Transform* t = root.transform().parent(); t; t = t->parent())
      if (auto* g = t->gameObject().getComponent<CanvasGroup>()) {
        alpha *= g->alpha;
        interactable = interactable && g->interactable;
        blocks = blocks && g->blocksRaycasts;
      }
    visit(root, alpha, interactable, blocks, out);
  }
}

}  // namespace engine
