#pragma once
// The 2D physics queries and contact events of one engine:
//   boxCast          sweep an oriented box along a direction; the first collider met
//   overlapCircleAll every collider touching a circle
//   overlapPoint     the first collider containing a point
//   collidersOutsideView every collider wholly outside the camera's view
//   contact events   in FramePhase::Physics, each collider carried by a
//                    Rigidbody2D is swept along the way it moved since the last
//                    step; when it starts to touch another collider and one of
//                    the two is a trigger, every enabled behaviour on both objects
//                    gets OnTriggerEnter2D(other collider), once per contact start.
// Queries see triggers unless queriesHitTriggers is off, and only colliders on
// the layers of their mask (every layer unless given). Results list colliders
// in the order they were enabled; ties in a cast go to the earlier one.
// Contact events are gathered first and delivered afterwards, so a handler may
// destroy or disable colliders: events whose colliders went away are skipped.
//
// Colliders are kept in a uniform grid of square cells (cellSize world units),
// refreshed when their transforms change, so a query costs about the number
// of colliders near it. A query spanning more cells than there are colliders
// tests every collider instead. Once warm, queries, steps and contact events
// allocate nothing (pass your own vector to overlapCircleAll).
#include <cstdint>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/physics/ColliderFilter.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Shape2D.h"

namespace engine {

class Camera;
class Engine;
class Collider2D;
class Rigidbody2D;

class Physics2D : public EngineSubsystem {
 public:
  // A filter to keep; queries take any callable without copying it.
  using Filter = ColliderFilter::Function;

  explicit Physics2D(Engine& engine);
  ~Physics2D() override;

  // `angle` turns the box (degrees); `direction` need not be unit length. A
  // collider already touching the box at the origin is met at distance 0.
  RaycastHit2D boxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                       const ColliderFilter& filter = {}) const {
    return boxCast(origin, size, angle, direction, distance, LayerMask::all(), filter);
  }
  RaycastHit2D boxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance, LayerMask mask,
                       const ColliderFilter& filter = {}) const;
  std::vector<Collider2D*> overlapCircleAll(Vec2 center, float radius, const ColliderFilter& filter = {}) const;
  // The same into a caller's vector (cleared first), for per-frame use without allocating.
  void overlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& out, const ColliderFilter& filter = {}) const {
    overlapCircleAll(center, radius, out, LayerMask::all(), filter);
  }
  void overlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& out, LayerMask mask,
                        const ColliderFilter& filter = {}) const;
  Collider2D* overlapPoint(Vec2 point, const ColliderFilter& filter = {}) const {
    return overlapPoint(point, LayerMask::all(), filter);
  }
  Collider2D* overlapPoint(Vec2 point, LayerMask mask, const ColliderFilter& filter = {}) const;
  // Colliders whose bounds lie wholly outside what the camera shows (cleared first).
  void collidersOutsideView(const Camera& camera, std::vector<Collider2D*>& out, LayerMask mask = LayerMask::all(),
                            const ColliderFilter& filter = {}) const;

  bool queriesHitTriggers = true;

  // Enabled colliders on active objects, in the order they were enabled.
  const std::vector<Collider2D*>& colliders() const;
  size_t contactCount() const { return contacts_.size(); }

  float cellSize() const { return cellSize_; }
  // Rebuilds the grid; sizes that are not positive are ignored.
  void setCellSize(float size);

  void onFrame(FramePhase phase) override;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  struct Enter {
    WeakRef<Collider2D> a, b;
  };
  static constexpr size_t kBuckets = 4096;  // grid cells hash into these
  static constexpr int kMaxCells = 64;      // a collider over more cells goes to large_

  void add(Collider2D& c);
  void remove(Collider2D& c);
  void queue(Collider2D& c);
  void bodiesChanged() { ++bodiesVersion_; }
  void refresh(Collider2D& c) const;
  void sync() const;
  void insertCells(Collider2D& c) const;
  void eraseCells(Collider2D& c) const;
  void compact() const;
  // Colliders whose grid bounds touch [lo, hi], each once, in no order, appended to candidates_.
  void gather(Vec2 lo, Vec2 hi) const;
  bool passes(const Collider2D& c, LayerMask mask, const ColliderFilter& filter) const;
  void step();
  static bool enabledEarlier(const Collider2D* a, const Collider2D* b);
  void deliver(Collider2D& to, Collider2D& other);

  float cellSize_ = 1.0f;
  // Enable order; removal leaves a hole that compact() closes.
  mutable std::vector<Collider2D*> colliders_;
  mutable size_t holes_ = 0;
  mutable std::vector<Collider2D*> queued_;  // moved or changed since their last refresh
  // Each bucket is a list of nodes threaded through one array, so a grid that
  // has held as many entries before takes new ones without allocating.
  struct Node {
    Vec2 lo, hi;  // the collider's grid bounds, so a query rejects it without reading the collider
    Collider2D* collider;
    std::int32_t next;
  };
  mutable std::vector<std::int32_t> heads_;  // first node of each bucket, -1 when empty
  mutable std::vector<Node> nodes_;
  mutable std::int32_t freeNode_ = -1;
  mutable std::vector<Collider2D*> large_;
  float invCellSize_ = 1.0f;
  // Casts mostly repeat one angle: its axis is kept instead of recomputed.
  mutable float castAngle_ = 0;
  mutable Vec2 castAxis_{1, 0};
  mutable std::vector<Collider2D*> candidates_;  // used as a stack: a nested query works above its caller
  mutable std::uint32_t stamp_ = 0;
  std::uint32_t bodiesVersion_ = 1;
  std::uint32_t nextContactId_ = 1;
  std::vector<std::uint64_t> contacts_;  // sorted pair keys of contacts that held at the last step
  // Scratch kept between steps so a steady frame does not allocate.
  std::vector<std::uint64_t> nextContacts_;
  std::vector<Enter> enters_;
  std::vector<WeakRef<Behaviour>> receivers_;  // a stack, like candidates_
};

}  // namespace engine
