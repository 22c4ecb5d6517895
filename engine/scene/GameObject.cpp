#include "engine/scene/GameObject.h"

#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

bool GameObject::persistent() const {
  const Transform* t = &transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject().persistentRoot_;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  onHierarchyActiveChanged(was);
}

void GameObject::onHierarchyActiveChanged(bool wasActiveInHierarchy) {
  const bool now = activeInHierarchy();
  if (now != wasActiveInHierarchy) propagateActivation(now);
}

void GameObject::propagateActivation(bool nowActive) {
  // Callbacks may add components or children; walk copies.
  std::vector<Behaviour*> behaviours;
  for (auto& c : components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
  std::vector<WeakRef<Behaviour>> refs(behaviours.begin(), behaviours.end());
  for (auto& r : refs) {
    Behaviour* b = r.get();
    if (!b || b->pendingDestroy_) continue;
    if (nowActive) {
      if (activeInHierarchy()) engine_->callAwakeAndEnable(*b);
    } else {
      engine_->callDisable(*b);
    }
  }
  std::vector<WeakRef<GameObject>> kids;
  for (Transform* t : transform_.children()) kids.emplace_back(&t->gameObject());
  for (auto& k : kids)
    if (GameObject* g = k.get(); g && g->activeSelf_ && g->transform_.parent() == &transform_)
      g->propagateActivation(nowActive);
}

void GameObject::attach(std::unique_ptr<Component> c) {
  c->gameObject_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (auto* b = dynamic_cast<Behaviour*>(raw)) {
    engine_->registerBehaviour(b);
    if (activeInHierarchy()) engine_->callAwakeAndEnable(*b);
  }
}

GameObject* GameObject::findChild(std::string_view path) const {
  Transform* t = transform_.find(path);
  return t ? &t->gameObject() : nullptr;
}

}  // namespace engine
