#pragma once
// A named object in a scene: a transform, an active flag, a tag and a list of
// components. Objects belong to the engine; create them with
// Engine::createObject and destroy them with Engine::destroy (deferred to the
// end of the frame). Children follow their parent in activity and destruction.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Tag.h"
#include "engine/scene/Transform.h"

namespace engine {

class Engine;

class GameObject : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_.name(); }
  Tag tagId() const { return tag_; }
  void setTag(std::string_view t) { tag_ = Tag(t); }
  void setTag(Tag t) { tag_ = t; }
  bool compareTag(const std::string& t) const { return tag_.name() == t; }
  bool compareTag(Tag t) const { return tag_ == t; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);
  bool pendingDestroy() const { return pendingDestroy_; }
  bool persistent() const;  // kept across scene loads (its root was marked)
  int sceneId() const { return sceneId_; }
  // Grows with creation order among the live objects (for stable draw orders).
  size_t creationIndex() const { return slot_; }

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }

  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (!c->pendingDestroy_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->pendingDestroy_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }

  // Depth first, this object first.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (auto* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (!c->pendingDestroy_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* c : transform_.children()) c->gameObject().getComponentsInChildren<T>(out, includeInactive);
  }

  // Child by name or by a '/'-separated path; nullptr when absent.
  GameObject* findChild(std::string_view path) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Behaviour;
  friend class RoutineScheduler;
  void attach(std::unique_ptr<Component> c);
  // Runs Awake/OnEnable or OnDisable down the hierarchy after a change of activity.
  void onHierarchyActiveChanged(bool wasActiveInHierarchy);
  void propagateActivation(bool nowActive);

  Engine* engine_;
  std::string name_;
  Tag tag_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool pendingDestroy_ = false;
  bool persistentRoot_ = false;
  int sceneId_ = 0;
  size_t slot_ = 0;  // index in the engine's object list
  uint32_t routineCount_ = 0;  // routines (timed sequences) this object owns
};

template <class T>
T* Component::getComponent() const {
  return gameObject_->getComponent<T>();
}

}  // namespace engine
