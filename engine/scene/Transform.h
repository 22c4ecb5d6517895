#pragma once
// Position, z rotation and scale of a game object, relative to its parent.
// World values are derived on request by walking up the parents, so moving a
// parent moves every child with it. Rotation is in degrees about the z axis.
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

class GameObject;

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
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  float localRotationZ() const { return localRotationZ_; }
  void setLocalRotationZ(float degrees) { localRotationZ_ = degrees; }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 position() const;
  void setPosition(Vec3 world);
  float rotationZ() const;
  void setRotationZ(float degrees);
  Vec3 lossyScale() const;

  // Maps a point between this transform's local space and world space.
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

 private:
  friend class GameObject;
  friend class Engine;
  void detachChild(Transform* child);

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  float localRotationZ_ = 0;
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
