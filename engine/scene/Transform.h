#pragma once
// Position, z rotation and scale of a game object, relative to its parent.
// World values are cached: a change marks the transform and everything below
// it stale, and the next read recomputes from the nearest fresh ancestor, so
// moving a parent moves every child with it. Rotation is in degrees about z.
// Watchers (the physics colliders) hear when a placement they saw goes stale.
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

class GameObject;
class Transform;

// Told when the world placement of the watched transform, as last read, goes
// stale (it or an ancestor changed). Must not change the hierarchy.
class TransformWatcher {
 public:
  virtual void transformChanged() = 0;

 protected:
  TransformWatcher() = default;
  ~TransformWatcher() = default;

 private:
  friend class Transform;
  TransformWatcher* nextWatcher_ = nullptr;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Transform* parent() const { return parent_; }
  // Re-parents; keeps the world position when worldPositionStays is true.
  void setParent(Transform* parent, bool worldPositionStays = false);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling() { setSiblingIndex(1 << 30); }
  // Direct child by name, or a path of names separated by '/'.
  Transform* find(std::string_view path) const;
  bool isChildOf(const Transform& other) const;

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    changed();
  }
  float localRotationZ() const { return localRotationZ_; }
  void setLocalRotationZ(float degrees) {
    localRotationZ_ = degrees;
    changed();
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    changed();
  }

  Vec3 position() const {
    refresh();
    return worldPosition_;
  }
  void setPosition(Vec3 world);
  float rotationZ() const {
    refresh();
    return worldRotation_;
  }
  void setRotationZ(float degrees);
  Vec3 lossyScale() const {
    refresh();
    return worldScale_;
  }

  // Maps a point between this transform's local space and world space.
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

  // A watcher must be removed before it or this transform goes away.
  void addWatcher(TransformWatcher& w);
  void removeWatcher(TransformWatcher& w);

 private:
  friend class GameObject;
  friend class Engine;
  void detachChild(Transform* child);
  void changed();
  void refresh() const {
    if (stale_) recompute();
  }
  void recompute() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  float localRotationZ_ = 0;
  Vec3 localScale_{1, 1, 1};
  TransformWatcher* watchers_ = nullptr;
  // World values as last computed; valid while not stale. Every transform
  // below a stale one is stale too, so a change stops where it meets one.
  mutable Vec3 worldPosition_{};
  mutable Vec3 worldScale_{1, 1, 1};
  mutable float worldRotation_ = 0;
  mutable float cos_ = 1, sin_ = 0;  // of worldRotation_
  mutable bool stale_ = true;
};

}  // namespace engine
