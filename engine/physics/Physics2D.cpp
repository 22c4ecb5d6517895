#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

bool boundsTouch(Vec2 amin, Vec2 amax, Vec2 bmin, Vec2 bmax) {
  return amin.x <= bmax.x && bmin.x <= amax.x && amin.y <= bmax.y && bmin.y <= amax.y;
}

// Bounds of a shape over its whole motion.
void sweptBounds(const Shape2D& s, Vec2 motion, Vec2& lo, Vec2& hi) {
  lo = s.boundsMin();
  hi = s.boundsMax();
  lo = {std::min(lo.x, lo.x + motion.x), std::min(lo.y, lo.y + motion.y)};
  hi = {std::max(hi.x, hi.x + motion.x), std::max(hi.y, hi.y + motion.y)};
}

std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

}  // namespace

Physics2D::Physics2D(Engine&) {}

void Physics2D::add(Collider2D& c) {
  if (std::find(colliders_.begin(), colliders_.end(), &c) != colliders_.end()) return;
  c.contactId_ = nextContactId_++;
  c.fresh_ = true;
  colliders_.push_back(&c);
}

void Physics2D::remove(Collider2D& c) {
  auto it = std::find(colliders_.begin(), colliders_.end(), &c);
  if (it != colliders_.end()) colliders_.erase(it);
}

void Physics2D::teleported(Rigidbody2D& body) {
  for (Collider2D* c : colliders_)
    if (c->attachedRigidbody() == &body) c->fresh_ = true;
}

bool Physics2D::passes(const Collider2D& c, const Filter& filter) const {
  if (!c.isQueryable()) return false;
  if (c.isTrigger && !queriesHitTriggers) return false;
  return !filter || filter(c);
}

RaycastHit2D Physics2D::boxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                const Filter& filter) const {
  RaycastHit2D best;
  const Vec2 dir = direction.normalized();
  if (!(distance > 0) || dir == Vec2{}) distance = 0;
  const Vec2 motion = dir * distance;
  const Shape2D cast = Shape2D::box(origin, size, angle);
  Vec2 lo, hi;
  sweptBounds(cast, motion, lo, hi);
  float bestT = 2;
  for (Collider2D* c : colliders_) {
    if (!passes(*c, filter)) continue;
    const Shape2D target = c->worldShape();
    if (!boundsTouch(lo, hi, target.boundsMin(), target.boundsMax())) continue;
    float enter, exit;
    Vec2 normal;
    if (!cast.sweep(motion, target, enter, exit, normal)) continue;
    const float t = std::max(enter, 0.0f);
    if (t >= bestT) continue;
    bestT = t;
    best.collider = c;
    best.fraction = t;
    best.distance = t * distance;
    best.centroid = origin + motion * t;
    if (enter < 0) {
      // Already touching at the start: there is no surface to report.
      best.normal = dir == Vec2{} ? Vec2{} : dir * -1.f;
      best.point = origin;
    } else {
      best.normal = normal;
      best.point = cast.movedBy(motion * t).contactPoint(target, normal);
    }
  }
  return best;
}

void Physics2D::overlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& out,
                                 const Filter& filter) const {
  out.clear();
  const Shape2D probe = Shape2D::circle(center, radius);
  for (Collider2D* c : colliders_)
    if (passes(*c, filter) && probe.overlaps(c->worldShape())) out.push_back(c);
}

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vec2 center, float radius, const Filter& filter) const {
  std::vector<Collider2D*> out;
  overlapCircleAll(center, radius, out, filter);
  return out;
}

Collider2D* Physics2D::overlapPoint(Vec2 point, const Filter& filter) const {
  const Shape2D probe = Shape2D::circle(point, 0);
  for (Collider2D* c : colliders_)
    if (passes(*c, filter) && probe.overlaps(c->worldShape())) return c;
  return nullptr;
}

void Physics2D::onFrame(FramePhase phase) {
  if (phase == FramePhase::Physics) step();
}

void Physics2D::step() {
  frame_.clear();
  for (Collider2D* c : colliders_) {
    if (!c->isQueryable()) continue;
    Moving m{c, c->attachedRigidbody(), c->worldShape(), {}};
    if (m.body && !c->fresh_) m.delta = m.shape.center - c->lastCenter_;
    frame_.push_back(m);
  }

  nextContacts_.clear();
  enters_.clear();
  for (size_t i = 0; i < frame_.size(); ++i) {
    const Moving& a = frame_[i];
    if (!a.body) continue;
    for (size_t j = 0; j < frame_.size(); ++j) {
      const Moving& b = frame_[j];
      if (i == j || (b.body && j < i)) continue;  // a pair of two bodies is seen once
      if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
      if (a.body == b.body || &a.collider->gameObject() == &b.collider->gameObject()) continue;
      // Sweep in b's frame of reference: exact for two straight-line motions.
      const Vec2 rel = a.delta - b.delta;
      const Shape2D start = a.shape.movedBy(rel * -1.f);
      Vec2 lo, hi;
      sweptBounds(start, rel, lo, hi);
      if (!boundsTouch(lo, hi, b.shape.boundsMin(), b.shape.boundsMax())) continue;
      float enter, exit;
      Vec2 normal;
      if (!start.sweep(rel, b.shape, enter, exit, normal)) continue;
      const std::uint64_t key = pairKey(a.collider->contactId_, b.collider->contactId_);
      // Only a contact that still holds at the end of the step is remembered;
      // one that was passed through can start again.
      if (exit >= 1) nextContacts_.push_back(key);
      if (!std::binary_search(contacts_.begin(), contacts_.end(), key))
        enters_.push_back({WeakRef<Collider2D>(a.collider), WeakRef<Collider2D>(b.collider)});
    }
  }
  std::sort(nextContacts_.begin(), nextContacts_.end());
  contacts_.swap(nextContacts_);
  for (const Moving& m : frame_) {
    m.collider->lastCenter_ = m.shape.center;
    m.collider->fresh_ = false;
  }
  frame_.clear();

  // Handlers may add colliders, destroy them or step queries; work on a copy.
  std::vector<Enter> enters;
  enters.swap(enters_);
  for (Enter& e : enters) {
    Collider2D* a = e.a.get();
    Collider2D* b = e.b.get();
    if (!a || !b || !a->isQueryable() || !b->isQueryable()) continue;
    deliver(*a, *b);
    a = e.a.get();
    b = e.b.get();
    if (!a || !b || !a->isQueryable() || !b->isQueryable()) continue;
    deliver(*b, *a);
  }
  enters.clear();
  if (enters_.empty()) enters_.swap(enters);  // keep the capacity
}

void Physics2D::deliver(Collider2D& to, Collider2D& other) {
  GameObject& go = to.gameObject();
  std::vector<WeakRef<Behaviour>> receivers;
  for (auto& c : go.components())
    if (auto* beh = dynamic_cast<Behaviour*>(c.get())) receivers.emplace_back(beh);
  WeakRef<Collider2D> otherRef(&other);
  for (auto& r : receivers) {
    Behaviour* beh = r.get();
    Collider2D* o = otherRef.get();
    if (!o || !o->isQueryable()) return;
    if (!beh || beh->pendingDestroy() || go.pendingDestroy() || !beh->isActiveAndEnabled()) continue;
    beh->OnTriggerEnter2D(*o);
  }
}

}  // namespace engine
