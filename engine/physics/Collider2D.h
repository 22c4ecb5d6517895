#pragma once
// Base of the 2D colliders: a shape on a game object (offset from its
// transform, following its position, rotation and scale) that the physics
// queries see while the object is active and the collider enabled. A trigger
// collider reports contact starts (OnTriggerEnter2D on the behaviours of both
// objects) instead of blocking. The collider's tag is its object's tag.
// Contacts are only tracked for colliders carried by a Rigidbody2D.
#include <cstdint>
#include <string>

#include "engine/math/Vec.h"
#include "engine/physics/Shape2D.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Rigidbody2D;

class Collider2D : public Behaviour {
 public:
  Vec2 offset{};
  bool isTrigger = false;

  const std::string& tag() const;
  bool compareTag(const std::string& t) const { return tag() == t; }
  GameObject& owner() const { return gameObject(); }
  // The body on this object or the nearest one above it; null for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  // Seen by queries and contacts right now (enabled, active, not being destroyed).
  bool isQueryable() const;

  virtual Shape2D worldShape() const = 0;
  Vec2 worldCenter() const;

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class Physics2D;
  std::uint32_t contactId_ = 0;  // new on every enable, so a re-enabled collider starts fresh contacts
  Vec2 lastCenter_{};
  bool fresh_ = true;  // no position from a previous step yet: nothing to sweep
};

}  // namespace engine
