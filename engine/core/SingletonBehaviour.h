#pragma once
// The design's generic singleton base for manager behaviours. The first
// instance to wake registers itself with its engine; a later duplicate
// destroys its own object. Instance() returns the current engine's (the one
// running the code, see Engine::current) registered one, or finds a live scene
// object of the type when none has registered yet, or null. Behaviours that
// know their engine use InstanceIn(engine()).
// A persistent singleton (persistent() returns true) is kept across scene loads.
// State lives in the engine, so each test's engine has its own singletons.
#include <typeindex>

#include "engine/core/Engine.h"
#include "engine/scene/Behaviour.h"

namespace engine {

template <class T>
class SingletonBehaviour : public Behaviour {
 public:
  static T* Instance() {
    Engine* e = Engine::currentOrNull();
    return e ? InstanceIn(*e) : nullptr;
  }
  static T* InstanceIn(Engine& e) {
    if (Behaviour* b = e.registeredSingleton(typeid(T))) return static_cast<T*>(b);
    return e.findObjectOfType<T>();
  }
  static bool HasInstance() { return Instance() != nullptr; }

  void Awake() override {
    Engine& e = engine();
    Behaviour* existing = e.registeredSingleton(typeid(T));
    if (existing && existing != this) {
      duplicate_ = true;
      e.destroy(&gameObject());
      return;
    }
    e.registerSingleton(typeid(T), this);
    if (persistent()) e.dontDestroyOnLoad(gameObject());
    OnSingletonAwake();
  }

  void OnDestroy() override {
    if (!duplicate_) {
      OnSingletonDestroy();
      engine().unregisterSingleton(typeid(T), this);
    }
  }

  bool isDuplicate() const { return duplicate_; }

 protected:
  // Override instead of Awake/OnDestroy; not called on a destroyed duplicate.
  virtual void OnSingletonAwake() {}
  virtual void OnSingletonDestroy() {}
  virtual bool persistent() const { return false; }

 private:
  bool duplicate_ = false;
};

}  // namespace engine
