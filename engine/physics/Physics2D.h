#pragma once
// The 2D physics queries and contact events of one engine:
//   boxCast          sweep an oriented box along a direction; the first collider met
//   overlapCircleAll every collider touching a circle
//   overlapPoint     the first collider containing a point
//   contact events   in FramePhase::Physics, each collider carried by a
//                    Rigidbody2D is swept along the way it moved since the last
//                    step; when it starts to touch another collider and one of
//                    the two is a trigger, every enabled behaviour on both objects
//                    gets OnTriggerEnter2D(other collider), once per contact start.
// Queries see triggers unless queriesHitTriggers is off. Results list colliders
// in the order they were enabled; ties in a cast go to the earlier one.
// Contact events are gathered first and delivered afterwards, so a handler may
// destroy or disable colliders: events whose colliders went away are skipped.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Shape2D.h"

namespace engine {

class Engine;
class Collider2D;
class Rigidbody2D;

class Physics2D : public EngineSubsystem {
 public:
  using Filter = std::function<bool(const Collider2D&)>;

  explicit Physics2D(Engine& engine);

  // `angle` turns the box (degrees); `direction` need not be unit length. A
  // collider already touching the box at the origin is met at distance 0.
  RaycastHit2D boxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                       const Filter& filter = {}) const;
  std::vector<Collider2D*> overlapCircleAll(Vec2 center, float radius, const Filter& filter = {}) const;
  // The same into a caller's vector (cleared first), for per-frame use without allocating.
  void overlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& out, const Filter& filter = {}) const;
  Collider2D* overlapPoint(Vec2 point, const Filter& filter = {}) const;

  bool queriesHitTriggers = true;

  // Enabled colliders on active objects, in the order they were enabled.
  const std::vector<Collider2D*>& colliders() const { return colliders_; }
  size_t contactCount() const { return contacts_.size(); }

  void onFrame(FramePhase phase) override;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  struct Moving {
    Collider2D* collider;
    Rigidbody2D* body;
    Shape2D shape;
    Vec2 delta;
  };
  struct Enter {
    WeakRef<Collider2D> a, b;
  };

  void add(Collider2D& c);
  void remove(Collider2D& c);
  void teleported(Rigidbody2D& body);
  bool passes(const Collider2D& c, const Filter& filter) const;
  void step();
  static void deliver(Collider2D& to, Collider2D& other);

  std::vector<Collider2D*> colliders_;
  std::uint32_t nextContactId_ = 1;
  std::vector<std::uint64_t> contacts_;  // sorted pair keys of contacts that held at the last step
  // Scratch kept between steps so a steady frame does not allocate.
  std::vector<std::uint64_t> nextContacts_;
  std::vector<Moving> frame_;
  std::vector<Enter> enters_;
};

}  // namespace engine
