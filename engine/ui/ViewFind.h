#pragma once
// Finds elements of a built layout by name anywhere below a root, hidden
// ones included (layouts keep their names unique).
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class ViewFind {
 public:
  template <class T>
  static T* Child(const GameObject& root, std::string_view name) {
    std::vector<T*> found;
    root.getComponentsInChildren(found, true);
    for (T* c : found)
      if (c->gameObject().name() == name) return c;
    return nullptr;
  }
  static GameObject* Object(GameObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (Transform* c : root.transform().children())
      if (GameObject* g = Object(c->gameObject(), name)) return g;
    return nullptr;
  }
};

}  // namespace engine
