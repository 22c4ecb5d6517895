#pragma once
// Base of the 2D colliders: a shape on a game object (offset from its
// transform, following its position, rotation and scale) that the physics
// queries see while the object is active and the collider enabled. A trigger
// collider reports contact starts (OnTriggerEnter2D on the behaviours of both
// objects) instead of blocking. The collider's tag is its object's tag.
// Contacts are only tracked for colliders carried by a Rigidbody2D.
// Each collider sits on `layer` and meets, in contacts, only colliders on the
// layers of its `contactMask` (both sides must accept each other).
// Moving the object is seen at once; a change of size, radius or offset is
// seen at the next physics step, or at once after shapeChanged().
#include <cstdint>
#include <string>

#include "engine/math/Vec.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Shape2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Tag.h"
#include "engine/scene/Transform.h"

namespace engine {

class Physics2D;
class Rigidbody2D;

class Collider2D : public Behaviour, private TransformWatcher {
 public:
  Vec2 offset{};
  bool isTrigger = false;
  int layer = 0;
  LayerMask contactMask = LayerMask::all();

  const std::string& tag() const;
  bool compareTag(const std::string& t) const { return tag() == t; }
  bool compareTag(Tag t) const;
  GameObject& owner() const { return gameObject(); }
  // The body on this object or the nearest one above it; null for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  // Seen by queries and contacts right now (enabled, active, not being destroyed).
  bool isQueryable() const;
  // Makes a new size, radius or offset count for queries at once.
  void shapeChanged();

  virtual Shape2D worldShape() const = 0;
  Vec2 worldCenter() const;

  void OnEnable() final;
  void OnDisable() final;

 protected:
  // The values behind the shape besides the transform, to notice their change.
  struct ShapeKey {
    Vec2 a, b;
    bool operator==(const ShapeKey&) const = default;
  };
  virtual ShapeKey shapeKey() const = 0;

 private:
  friend class Physics2D;
  void transformChanged() override;

  std::uint32_t contactId_ = 0;  // new on every enable, so a re-enabled collider starts fresh contacts
  Vec2 lastCenter_{};
  bool fresh_ = true;  // no position from a previous step yet: nothing to sweep

  // Kept by Physics2D while the collider is registered with it.
  Physics2D* physics_ = nullptr;
  size_t slot_ = 0;          // index in the enable-ordered list
  size_t queueSlot_ = 0;     // index in the list of colliders to refresh
  bool queued_ = false;
  bool inGrid_ = false;
  Shape2D shape_{};          // world shape at the last refresh
  ShapeKey key_{};
  Vec2 lo_{}, hi_{};         // bounds in the grid (for a body, also where it was at the last step)
  int cells_[4] = {0, 0, -1, -1};  // grid cell range x0, y0, x1, y1; empty when x1 < x0
  bool large_ = false;       // too many cells: kept in the list every query tests
  mutable std::uint32_t stamp_ = 0;  // last query that met it, so it is seen once
  Rigidbody2D* body_ = nullptr;      // attachedRigidbody() as of bodyVersion_
  std::uint32_t bodyVersion_ = 0;
  std::uint32_t seenTeleports_ = 0;
};

}  // namespace engine
