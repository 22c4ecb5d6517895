#pragma once
// The order in which UI elements are drawn and hit: canvases by ascending
// sortingOrder (creation order among equals), and inside a canvas the hierarchy
// depth first, parents before children, later siblings on top. Each node carries
// what its enclosing canvas groups make of it, so drawing and hit testing agree.
#include <vector>

namespace engine {

class Engine;
class GameObject;
class RectTransform;

class UiDrawOrder {
 public:
  struct Node {
    GameObject* object;
    RectTransform* rect;
    float alpha;          // product of the canvas-group alphas above and on it
    bool interactable;    // no canvas group above or on it forbids interaction
    bool blocksRaycasts;  // no canvas group above or on it lets touches through
  };

  // Back to front; only objects active in the hierarchy, only those with a RectTransform.
  static void collect(const Engine& engine, std::vector<Node>& out);
};

}  // namespace engine
