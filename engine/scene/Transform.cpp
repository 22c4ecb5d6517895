/*
 * Keeps a tree of placements whose world values are worked out on demand. Setters store local
 * values and call changed(), which marks the subtree stale; a world read goes through refresh() to
 * recompute(), which brings the parent up to date first. World setters convert into the parent's
 * space and store just the local result. Points are scaled, then rotated, then moved, and
 * inverseTransformPoint() undoes these steps in reverse.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

Vec3 rotateZ(Vec3 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->isChildOf(*this)) return;  // would make a cycle
  // Both values depend on the old parent, so they are read before the links change.
  const Vec3 world = position();
  const bool wasActive = owner_->activeInHierarchy();
  if (parent_) parent_->detachChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  changed();
  if (worldPositionStays) setPosition(world);
  owner_->onHierarchyActiveChanged(wasActive);
}

Transform* Transform::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // Clamped after the removal, when size() is the last valid slot: with three children, index 5
  // meets a size of 2 and becomes 2. setAsLastSibling() relies on this.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

Transform* Transform::find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_) {
      if (c->owner_->name() == part) {
        next = c;
        break;
      }
    }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path never enters the loop and gives null, not this transform. A trailing slash is
  // harmless: "a/" leaves an empty rest and finds "a".
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

// The walk starts at this transform, so each one counts as its own child.
bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

void Transform::detachChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::addWatcher(TransformWatcher& w) {
  w.nextWatcher_ = watchers_;
  watchers_ = &w;
}

void Transform::removeWatcher(TransformWatcher& w) {
  // `p` points at the link and not at the watcher, so removing the head needs no special case. A
  // watcher that is not in the list changes nothing.
  for (TransformWatcher** p = &watchers_; *p; p = &(*p)->nextWatcher_)
    if (*p == &w) {
      *p = w.nextWatcher_;
      w.nextWatcher_ = nullptr;
      return;
    }
}

// Watchers hear of the first change after a read; further changes stay silent until the world
// values are read again.
void Transform::changed() {
  if (stale_) return;  // everything below is stale already, and its watchers were told
  stale_ = true;
  for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_) w->transformChanged();
  for (Transform* c : children_) c->changed();
}

void Transform::recompute() const {
  if (parent_) {
    // The parent must be fresh before this one clears stale_. A fresh child below a stale parent
    // would be missed by changed(), which stops at the stale parent.
    parent_->refresh();
    const Vec3 s = parent_->worldScale_;
    const Vec3 scaled{localPosition_.x * s.x, localPosition_.y * s.y, localPosition_.z * s.z};
    const Vec3 turned = parent_->worldRotation_ == 0
                            ? scaled
                            : Vec3{scaled.x * parent_->cos_ - scaled.y * parent_->sin_,
                                   scaled.x * parent_->sin_ + scaled.y * parent_->cos_, scaled.z};
    // With the parent at (10, 0), turned 90 degrees and scaled by 2, local (1, 0) is scaled to (2,
    // 0), turned to (0, 2) and ends at (10, 2).
    worldPosition_ = parent_->worldPosition_ + turned;
    worldRotation_ = parent_->worldRotation_ + localRotationZ_;
    worldScale_ = {s.x * localScale_.x, s.y * localScale_.y, s.z * localScale_.z};
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotationZ_;
    worldScale_ = localScale_;
  }
  if (worldRotation_ != 0) {
    const float r = worldRotation_ * kDegToRad;
    cos_ = std::cos(r);
    sin_ = std::sin(r);
  } else {
    cos_ = 1;
    sin_ = 0;
  }
  stale_ = false;
}

Vec3 Transform::transformPoint(Vec3 local) const {
  refresh();
  const Vec3 s = worldScale_;
  const Vec3 scaled{local.x * s.x, local.y * s.y, local.z * s.z};
  if (worldRotation_ == 0) return worldPosition_ + scaled;
  return worldPosition_ + Vec3{scaled.x * cos_ - scaled.y * sin_, scaled.x * sin_ + scaled.y * cos_, scaled.z};
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  const Vec3 d = rotateZ(world - position(), -rotationZ());
  const Vec3 s = lossyScale();
  // An axis scaled to zero has no inverse; it gives 0 so that no infinity or NaN gets into local
  // positions.
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

void Transform::setPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
  changed();
}

void Transform::setRotationZ(float degrees) {
  // World rotation is the plain sum up the chain, so subtracting gives the local part: 90 under a
  // parent at 30 stores 60. Angles are not wrapped.
  localRotationZ_ = parent_ ? degrees - parent_->rotationZ() : degrees;
  changed();
}

}  // namespace engine
