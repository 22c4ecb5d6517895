#pragma once
// A piece of data or behaviour attached to one game object. Components are
// created by GameObject::addComponent and destroyed with their object (or by
// Engine::destroy at the end of the frame).
#include "engine/core/Object.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Engine& engine() const;
  // Destroyed during this frame; still in place until the frame ends.
  bool pendingDestroy() const { return pendingDestroy_; }

  // Shorthands for the owner's lookups.
  template <class T> T* getComponent() const;

 protected:
  Component() = default;
  // Called once the component is on its object (before a behaviour's Awake),
  // for registries that track components of a kind without scanning.
  virtual void attached() {}
  bool hasObject() const { return gameObject_ != nullptr; }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  bool pendingDestroy_ = false;
};

}  // namespace engine
