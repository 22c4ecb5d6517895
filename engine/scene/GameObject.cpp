/*
 * Works out whether an object is active from its own flag and those of its ancestors, and carries
 * a change down the hierarchy. setActive compares the state before and after the flag changes, and
 * only a real difference reaches propagateActivation. That handles this object's behaviours first,
 * then recurses into its children. Attaching a behaviour to an active object makes the same
 * enabling call at once.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
// Scratch for activation callbacks, shared as a stack: a nested change (a
// callback that activates another object) works above its caller's part and
// gives the space back before returning, so a warm change allocates nothing.
std::vector<WeakRef<Behaviour>>& behaviourScratch() {
  static std::vector<WeakRef<Behaviour>> s;
  return s;
}
std::vector<WeakRef<GameObject>>& childScratch() {
  static std::vector<WeakRef<GameObject>> s;
  return s;
}
}  // namespace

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
  // Taken before the flag changes: under an inactive parent it is false both times, so nothing
  // propagates.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  onHierarchyActiveChanged(was);
}

void GameObject::onHierarchyActiveChanged(bool wasActiveInHierarchy) {
  const bool now = activeInHierarchy();
  if (now != wasActiveInHierarchy) propagateActivation(now);
}

void GameObject::propagateActivation(bool nowActive) {
  // Callbacks may add components or children; walk what was there before them.
  auto& behaviours = behaviourScratch();
  const size_t firstBehaviour = behaviours.size();
  for (auto& c : components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
  const size_t endBehaviour = behaviours.size();
  // Walks by index because a nested call may grow the shared vector and move its storage.
  for (size_t i = firstBehaviour; i < endBehaviour; ++i) {
    Behaviour* b = behaviours[i].get();
    if (!b || b->pendingDestroy_) continue;
    if (nowActive) {
      // An earlier callback may have switched the object off again, so the state is checked before
      // each call.
      if (activeInHierarchy()) engine_->callAwakeAndEnable(*b);
    } else {
      engine_->callDisable(*b);
    }
  }
  behaviours.erase(behaviours.begin() + static_cast<std::ptrdiff_t>(firstBehaviour), behaviours.end());

  auto& kids = childScratch();
  const size_t firstKid = kids.size();
  for (Transform* t : transform_.children()) kids.emplace_back(&t->gameObject());
  const size_t endKid = kids.size();
  // A child whose own flag is off is inactive before and after, and one that a callback moved to
  // another parent is skipped.
  for (size_t i = firstKid; i < endKid; ++i)
    if (GameObject* g = kids[i].get(); g && g->activeSelf_ && g->transform_.parent() == &transform_)
      g->propagateActivation(nowActive);
  kids.erase(kids.begin() + static_cast<std::ptrdiff_t>(firstKid), kids.end());
}

void GameObject::attach(std::unique_ptr<Component> c) {
  c->gameObject_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  raw->attached();
  if (auto* b = dynamic_cast<Behaviour*>(raw)) {
    engine_->registerBehaviour(b);
    // On an inactive object the call waits until propagateActivation reaches it.
    if (activeInHierarchy()) engine_->callAwakeAndEnable(*b);
  }
}

GameObject* GameObject::findChild(std::string_view path) const {
  Transform* t = transform_.find(path);
  return t ? &t->gameObject() : nullptr;
}

}  // namespace engine
