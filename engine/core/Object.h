#pragma once
// Base of everything that lives in the scene (game objects and components).
// Each object carries a shared life token, so a WeakRef can tell a destroyed
// object from a live one without touching freed memory: system code keeps
// WeakRefs wherever it would otherwise keep a pointer that may outlive its target.
#include <memory>
#include <string>

namespace engine {

struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object() : life_(std::make_shared<LifeToken>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }

  bool alive() const { return life_->alive; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

 protected:
  friend class Engine;
  void markDead() { life_->alive = false; }

 private:
  std::shared_ptr<LifeToken> life_;
};

// A non-owning reference that reads as null once its target is destroyed.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}
  WeakRef(T* p) : ptr_(p), life_(p ? p->lifeToken() : nullptr) {}
  template <class U>
  WeakRef(const WeakRef<U>& o) : ptr_(o.ptr_), life_(o.life_) {}

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const WeakRef& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { ptr_ = nullptr; life_.reset(); }

 private:
  template <class U> friend class WeakRef;
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
