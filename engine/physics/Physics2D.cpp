/*
 * Answers shape queries and raises trigger-enter events from colliders indexed in a hashed grid. A
 * changed collider is only queued; sync() then recomputes its world shape, bounds and cells, so
 * the queries and step() sync before they read shape_ or the grid. gather() pushes rough
 * candidates by bounds onto candidates_, and the caller narrows them by mask, filter and exact
 * geometry, then shrinks the stack back to where it began. step() sweeps each body's colliders
 * relative to the others, compares the pairs with those held last time and delivers the new ones
 * once its own bookkeeping is finished.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/view/Camera.h"

namespace engine {

namespace {

// The comparisons are inclusive, so bounds that share just an edge touch; a NaN coordinate makes
// the result false.
bool boundsTouch(Vec2 amin, Vec2 amax, Vec2 bmin, Vec2 bmax) {
  return amin.x <= bmax.x && bmin.x <= amax.x && amin.y <= bmax.y && bmin.y <= amax.y;
}

// Bounds of a shape over its whole motion.
void sweptBounds(const Shape2D& s, Vec2 motion, Vec2& lo, Vec2& hi) {
  lo = s.boundsMin();
  hi = s.boundsMax();
  // Only the side facing the motion grows: x bounds 0..1 moved by -3 become -3..1.
  lo = {std::min(lo.x, lo.x + motion.x), std::min(lo.y, lo.y + motion.y)};
  hi = {std::max(hi.x, hi.x + motion.x), std::max(hi.y, hi.y + motion.y)};
}

// The smaller id goes in the high half, so both orders give one key: (7, 3) and (3, 7) both become
// 3 * 2^32 + 7.
std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

// Cells covered by [lo, hi]; false when the bounds are not finite or too far out to index.
bool cellRange(Vec2 lo, Vec2 hi, float invSize, int out[4]) {
  // Below 2^24 a float holds each whole number exactly, so the conversion to int loses nothing.
  constexpr float kLimit = 1 << 24;
  const float v[4] = {std::floor(lo.x * invSize), std::floor(lo.y * invSize), std::floor(hi.x * invSize),
                      std::floor(hi.y * invSize)};
  for (int i = 0; i < 4; ++i) {
    // Written as a negated comparison so that NaN fails too.
    if (!(std::fabs(v[i]) < kLimit)) return false;
    out[i] = static_cast<int>(v[i]);
  }
  return true;
}

// Both ends are included: {0, 0, 2, 1} covers 3 * 2 = 6 cells. The product is taken in 64 bits
// because a range near the index limit would overflow an int.
long long cellCount(const int r[4]) {
  return (static_cast<long long>(r[2]) - r[0] + 1) * (static_cast<long long>(r[3]) - r[1] + 1);
}

size_t bucketOf(int x, int y, size_t buckets) {
  // Negative coordinates wrap to unsigned before the multiply. The mask works as a modulo only
  // while the bucket count is a power of two. Different cells may share a bucket, so readers must
  // still check bounds.
  const std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
  return h & (buckets - 1);
}

}  // namespace

Physics2D::Physics2D(Engine&) : heads_(kBuckets, -1) {}

Physics2D::~Physics2D() {
  for (Collider2D* c : colliders_)
    if (c) {
      // Colliders may outlive this object, so both links are cut: the transform's watcher entry
      // and the back pointer.
      c->transform().removeWatcher(*c);
      c->physics_ = nullptr;
    }
}

void Physics2D::add(Collider2D& c) {
  if (c.physics_ == this) return;
  c.physics_ = this;
  // A collider that is added again gets a new id, so it moves to the end of the enable order and
  // its old contact keys no longer match it.
  c.contactId_ = nextContactId_++;
  c.fresh_ = true;
  c.inGrid_ = false;
  c.large_ = false;
  // bodiesVersion_ starts at 1, so 0 makes the first refresh look the body up.
  c.bodyVersion_ = 0;
  c.slot_ = colliders_.size();
  colliders_.push_back(&c);
  c.transform().addWatcher(c);
  queue(c);
}

void Physics2D::remove(Collider2D& c) {
  if (c.physics_ != this) return;
  c.transform().removeWatcher(c);
  eraseCells(c);
  if (c.queued_) {
    // The last queued entry fills the gap and takes over its index. When c is itself the last,
    // this writes it onto itself and the pop removes it.
    Collider2D* last = queued_.back();
    queued_[c.queueSlot_] = last;
    last->queueSlot_ = c.queueSlot_;
    queued_.pop_back();
    c.queued_ = false;
  }
  // A hole, not a shift, keeps the other slot_ values right and lets a loop by index over the list
  // go on.
  colliders_[c.slot_] = nullptr;
  ++holes_;
  c.physics_ = nullptr;
}

void Physics2D::queue(Collider2D& c) {
  if (c.queued_) return;
  c.queued_ = true;
  c.queueSlot_ = queued_.size();
  queued_.push_back(&c);
}

// Closes the holes in place and keeps the enable order. The write position never passes the read
// position, so no unread entry is overwritten.
void Physics2D::compact() const {
  if (holes_ == 0) return;
  size_t w = 0;
  for (Collider2D* c : colliders_) {
    if (!c) continue;
    c->slot_ = w;
    colliders_[w++] = c;
  }
  colliders_.resize(w);
  holes_ = 0;
}

const std::vector<Collider2D*>& Physics2D::colliders() const {
  compact();
  return colliders_;
}

void Physics2D::setCellSize(float size) {
  // The negated test also turns NaN away.
  if (!(size > 0) || size == cellSize_) return;
  for (Collider2D* c : colliders_)
    if (c) eraseCells(*c);
  // The old entries are gone by now; the colliders come back into the grid at the next sync(),
  // which works out their cells with the new size.
  cellSize_ = size;
  invCellSize_ = 1.0f / size;
  for (Collider2D* c : colliders_)
    if (c) queue(*c);
}

void Physics2D::sync() const {
  // refresh() runs no game code, so the list cannot change under us.
  for (Collider2D* c : queued_) {
    c->queued_ = false;
    refresh(*c);
  }
  queued_.clear();
}

void Physics2D::refresh(Collider2D& c) const {
  // The body lookup is repeated only when some body has come or gone since the last one.
  if (c.bodyVersion_ != bodiesVersion_) {
    Rigidbody2D* body = c.attachedRigidbody();
    if (body != c.body_) {
      c.body_ = body;
      // Starting from the new body's current count keeps its earlier teleports from being taken
      // for a fresh one.
      c.seenTeleports_ = body ? body->teleports_ : 0;
    }
    c.bodyVersion_ = bodiesVersion_;
  }
  if (c.body_ && c.body_->teleports_ != c.seenTeleports_) {
    c.seenTeleports_ = c.body_->teleports_;
    // A fresh collider has no usable previous centre, so the next step gives it no motion and
    // nothing along the jump is met.
    c.fresh_ = true;
  }
  c.shape_ = c.worldShape();
  c.key_ = c.shapeKey();
  Vec2 lo = c.shape_.boundsMin(), hi = c.shape_.boundsMax();
  if (c.body_ && !c.fresh_) {
    // A body is also met where it was at the last step, for the sweep of the next one.
    const Shape2D before = c.shape_.movedBy(c.lastCenter_ - c.shape_.center);
    const Vec2 blo = before.boundsMin(), bhi = before.boundsMax();
    // A half-width of 0.5 moved from x = 0 to x = 5 is filed under -0.5..5.5, so a sweep by
    // another body finds it anywhere along its way.
    lo = {std::min(lo.x, blo.x), std::min(lo.y, blo.y)};
    hi = {std::max(hi.x, bhi.x), std::max(hi.y, bhi.y)};
  }
  int range[4];
  // The count is read only after cellRange() has filled the range. With 64 as the limit, 8 by 8
  // cells fit, while 9 by 8 go to large_.
  const bool indexable = cellRange(lo, hi, invCellSize_, range) && cellCount(range) <= kMaxCells;
  // A collider that stays large keeps its place in large_; only its bounds change.
  if (c.inGrid_ && !indexable && c.large_) {
    c.lo_ = lo;
    c.hi_ = hi;
    return;
  }
  // Must run before cells_ and large_ are overwritten, since they tell where the old entries are.
  eraseCells(c);
  c.lo_ = lo;
  c.hi_ = hi;
  if (indexable) std::copy(range, range + 4, c.cells_);
  c.large_ = !indexable;
  insertCells(c);
}

void Physics2D::insertCells(Collider2D& c) const {
  c.inGrid_ = true;
  if (c.large_) {
    large_.push_back(&c);
    return;
  }
  for (int y = c.cells_[1]; y <= c.cells_[3]; ++y)
    for (int x = c.cells_[0]; x <= c.cells_[2]; ++x) {
      // heads_ keeps its size, so this reference stays good while nodes_ grows. Nodes link by
      // index for the same reason: growth may move them.
      std::int32_t& head = heads_[bucketOf(x, y, kBuckets)];
      std::int32_t n = freeNode_;
      if (n >= 0) {
        freeNode_ = nodes_[static_cast<size_t>(n)].next;
      } else {
        n = static_cast<std::int32_t>(nodes_.size());
        nodes_.push_back({});
      }
      // The node goes to the front of its bucket. Two cells of one collider that hash alike give
      // two nodes in the same list.
      nodes_[static_cast<size_t>(n)] = {c.lo_, c.hi_, &c, head};
      head = n;
    }
}

void Physics2D::eraseCells(Collider2D& c) const {
  if (!c.inGrid_) return;
  c.inGrid_ = false;
  if (c.large_) {
    // The order within large_ carries no meaning, so the last entry can fill the gap.
    auto it = std::find(large_.begin(), large_.end(), &c);
    if (it != large_.end()) {
      *it = large_.back();
      large_.pop_back();
    }
    return;
  }
  for (int y = c.cells_[1]; y <= c.cells_[3]; ++y)
    for (int x = c.cells_[0]; x <= c.cells_[2]; ++x) {
      // One node per cell: take the first of this collider's in the bucket.
      for (std::int32_t* link = &heads_[bucketOf(x, y, kBuckets)]; *link >= 0;
           link = &nodes_[static_cast<size_t>(*link)].next) {
        // `link` addresses the index that leads to this node, either the bucket head or the
        // previous node's next, so unlinking is the same for both.
        Node& node = nodes_[static_cast<size_t>(*link)];
        if (node.collider != &c) continue;
        const std::int32_t n = *link;
        *link = node.next;
        // The node joins the free list through its own next field; its old next was already passed
        // to the link.
        node = {{}, {}, nullptr, freeNode_};
        freeNode_ = n;
        break;
      }
    }
}

void Physics2D::gather(Vec2 lo, Vec2 hi) const {
  // A new stamp marks all colliders as unseen without touching them. When the counter wraps to 0,
  // old marks could match again, so they are cleared and counting restarts at 1.
  if (++stamp_ == 0) {
    for (Collider2D* c : colliders_)
      if (c) c->stamp_ = 0;
    stamp_ = 1;
  }
  auto consider = [&](Collider2D* c) {
    // A collider over several cells turns up once per node; only the first is kept.
    if (c->stamp_ == stamp_) return;
    c->stamp_ = stamp_;
    candidates_.push_back(c);
  };
  int range[4];
  const long long live = static_cast<long long>(colliders_.size() - holes_);
  // With 10 live colliders a query over 100 cells exceeds max(64, 10) and scans the list; with 200
  // live ones it walks the cells.
  if (!cellRange(lo, hi, invCellSize_, range) || cellCount(range) > std::max<long long>(kMaxCells, live)) {
    for (Collider2D* c : colliders_)
      if (c && c->inGrid_ && boundsTouch(c->lo_, c->hi_, lo, hi)) consider(c);
    return;
  }
  for (int y = range[1]; y <= range[3]; ++y)
    for (int x = range[0]; x <= range[2]; ++x)
      for (std::int32_t n = heads_[bucketOf(x, y, kBuckets)]; n >= 0;) {
        // The node may belong to another cell that hashed here; the bounds test below weeds it
        // out.
        const Node& node = nodes_[static_cast<size_t>(n)];
        // One branch per node instead of four: most nodes miss, and unpredictably so.
        const bool touch =
            (node.lo.x <= hi.x) & (lo.x <= node.hi.x) & (node.lo.y <= hi.y) & (lo.y <= node.hi.y);
        if (touch) consider(node.collider);
        n = node.next;
      }
  for (Collider2D* c : large_)
    if (boundsTouch(c->lo_, c->hi_, lo, hi)) consider(c);
}

bool Physics2D::passes(const Collider2D& c, LayerMask mask, const ColliderFilter& filter) const {
  if (!mask.contains(c.layer)) return false;
  if (!c.isQueryable()) return false;
  if (c.isTrigger && !queriesHitTriggers) return false;
  // The caller's filter runs last, on colliders that passed the cheap tests. boxCast() asks it
  // before the exact sweep, so it can see colliders the cast then misses.
  return !filter || filter(c);
}

RaycastHit2D Physics2D::boxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance, LayerMask mask,
                                const ColliderFilter& filter) const {
  sync();
  RaycastHit2D best;
  const Vec2 dir = direction.normalized();
  // A distance that is negative, zero or NaN, or a direction that normalizes to zero, turns the
  // cast into an overlap test at the origin.
  if (!(distance > 0) || dir == Vec2{}) distance = 0;
  const Vec2 motion = dir * distance;
  if (angle != castAngle_) {
    castAxis_ = Shape2D::box({}, {}, angle).axis;
    castAngle_ = angle;
  }
  // Built with angle 0, then given the real angle and the kept axis.
  Shape2D cast = Shape2D::box(origin, size, 0);
  cast.angle = angle;
  cast.axis = castAxis_;
  Vec2 lo, hi;
  sweptBounds(cast, motion, lo, hi);
  // The filter may run another query, which pushes above `end` and may reallocate the vector. So
  // entries are read by index and the count is fixed before the loop.
  const size_t first = candidates_.size();
  gather(lo, hi);
  const size_t end = candidates_.size();
  // Accepted sweeps enter at 1 or earlier, so 2 loses to any hit.
  float bestT = 2;
  std::uint32_t bestOrder = std::numeric_limits<std::uint32_t>::max();
  for (size_t i = first; i < end; ++i) {
    Collider2D* c = candidates_[i];
    const Shape2D& target = c->shape_;
    if (!passes(*c, mask, filter)) continue;
    float enter, exit;
    Vec2 normal;
    if (!cast.sweep(motion, target, enter, exit, normal)) continue;
    // Shapes already overlapping enter at a negative fraction. Clamping makes them all tie at 0,
    // where the lower contact id wins, rather than the deepest overlap.
    const float t = std::max(enter, 0.0f);
    if (t > bestT || (t == bestT && c->contactId_ > bestOrder)) continue;
    bestT = t;
    bestOrder = c->contactId_;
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
  candidates_.resize(first);
  return best;
}

void Physics2D::overlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& out, LayerMask mask,
                                 const ColliderFilter& filter) const {
  out.clear();
  sync();
  const Shape2D probe = Shape2D::circle(center, radius);
  const size_t first = candidates_.size();
  gather(probe.boundsMin(), probe.boundsMax());
  const size_t end = candidates_.size();
  for (size_t i = first; i < end; ++i) {
    Collider2D* c = candidates_[i];
    if (passes(*c, mask, filter) && probe.overlaps(c->shape_)) out.push_back(c);
  }
  candidates_.resize(first);
  // Candidates come in grid order, so the enable order has to be restored.
  std::sort(out.begin(), out.end(), enabledEarlier);
}

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vec2 center, float radius, const ColliderFilter& filter) const {
  std::vector<Collider2D*> out;
  overlapCircleAll(center, radius, out, LayerMask::all(), filter);
  return out;
}

Collider2D* Physics2D::overlapPoint(Vec2 point, LayerMask mask, const ColliderFilter& filter) const {
  sync();
  const Shape2D probe = Shape2D::circle(point, 0);
  const size_t first = candidates_.size();
  gather(point, point);
  const size_t end = candidates_.size();
  Collider2D* found = nullptr;
  for (size_t i = first; i < end; ++i) {
    Collider2D* c = candidates_[i];
    // A later-enabled collider cannot replace the one found, so its filter and shape test are
    // skipped.
    if (found && c->contactId_ > found->contactId_) continue;
    if (passes(*c, mask, filter) && probe.overlaps(c->shape_)) found = c;
  }
  candidates_.resize(first);
  return found;
}

void Physics2D::collidersOutsideView(const Camera& camera, std::vector<Collider2D*>& out, LayerMask mask,
                                     const ColliderFilter& filter) const {
  out.clear();
  sync();
  const size_t first = candidates_.size();
  // What lies outside the view can be anywhere, so the whole list is scanned, which also leaves
  // the results in enable order. shape_ gives the current bounds; lo_ and hi_ may still include
  // the previous position.
  for (Collider2D* c : colliders_)
    if (c && camera.isOutsideView(c->shape_.boundsMin(), c->shape_.boundsMax())) candidates_.push_back(c);
  const size_t end = candidates_.size();
  for (size_t i = first; i < end; ++i)
    if (passes(*candidates_[i], mask, filter)) out.push_back(candidates_[i]);
  candidates_.resize(first);
}

// Contact ids grow with every enable, so they give the enable order.
bool Physics2D::enabledEarlier(const Collider2D* a, const Collider2D* b) { return a->contactId_ < b->contactId_; }

void Physics2D::onFrame(FramePhase phase) {
  if (phase == FramePhase::Physics) step();
}

void Physics2D::step() {
  // The loops below dereference entries without a null check, so the holes must be closed first.
  compact();
  // Bodies that came or went, teleports and new sizes are picked up here.
  for (Collider2D* c : colliders_) {
    if (c->bodyVersion_ != bodiesVersion_ || !(c->key_ == c->shapeKey()) ||
        (c->body_ && c->body_->teleports_ != c->seenTeleports_))
      queue(*c);
  }
  sync();

  nextContacts_.clear();
  enters_.clear();
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider2D* a = colliders_[i];
    if (!a->body_ || a->body_->pendingDestroy() || !a->isQueryable()) continue;
    // The motion is taken from the recorded centre; rotation during the step is not swept, and the
    // shape keeps its final angle.
    const Vec2 aDelta = a->fresh_ ? Vec2{} : a->shape_.center - a->lastCenter_;
    Vec2 lo, hi;
    sweptBounds(a->shape_.movedBy(aDelta * -1.f), aDelta, lo, hi);
    const size_t first = candidates_.size();
    gather(lo, hi);
    const size_t end = candidates_.size();
    std::sort(candidates_.begin() + static_cast<std::ptrdiff_t>(first),
              candidates_.begin() + static_cast<std::ptrdiff_t>(end), enabledEarlier);
    for (size_t k = first; k < end; ++k) {
      Collider2D* b = candidates_[k];
      // A body about to be destroyed counts as none, so its collider is treated as standing still.
      Rigidbody2D* bBody = b->body_ && !b->body_->pendingDestroy() ? b->body_ : nullptr;
      // Of two bodies, the collider with the lower id handles the pair. One without a body never
      // leads the outer loop, so it must not be skipped by id.
      if (b == a || (bBody && b->contactId_ < a->contactId_)) continue;  // a pair of two bodies is seen once
      if (!a->isTrigger && !b->isTrigger) continue;
      // Both masks have to agree; one side leaving out the other's layer is enough to drop the
      // pair.
      if (!a->contactMask.contains(b->layer) || !b->contactMask.contains(a->layer)) continue;
      if (a->body_ == bBody || &a->gameObject() == &b->gameObject()) continue;
      if (!b->isQueryable()) continue;
      const Vec2 bDelta = bBody && !b->fresh_ ? b->shape_.center - b->lastCenter_ : Vec2{};
      // Sweep in b's frame of reference: exact for two straight-line motions.
      const Vec2 rel = aDelta - bDelta;
      // If a goes from 0 to 4 while b goes from 5 to 3, rel is 6, so a is swept from -2 to 4
      // against b at 3. The centres meet at 5/6 of the step, as they do in the real motion.
      const Shape2D start = a->shape_.movedBy(rel * -1.f);
      Vec2 slo, shi;
      sweptBounds(start, rel, slo, shi);
      // The grid bounds can be wider than this pair's relative path, so this saves many exact
      // sweeps.
      if (!boundsTouch(slo, shi, b->shape_.boundsMin(), b->shape_.boundsMax())) continue;
      float enter, exit;
      Vec2 normal;
      if (!start.sweep(rel, b->shape_, enter, exit, normal)) continue;
      const std::uint64_t key = pairKey(a->contactId_, b->contactId_);
      // Only a contact that still holds at the end of the step is remembered;
      // one that was passed through can start again.
      if (exit >= 1) nextContacts_.push_back(key);
      // contacts_ still holds the previous step's keys here, sorted as the search needs; a pair
      // found there is continuing and raises nothing.
      if (!std::binary_search(contacts_.begin(), contacts_.end(), key))
        enters_.push_back({WeakRef<Collider2D>(a), WeakRef<Collider2D>(b)});
    }
    candidates_.resize(first);
  }
  std::sort(nextContacts_.begin(), nextContacts_.end());
  contacts_.swap(nextContacts_);
  // Done only after all pairs, because each pair reads the previous centres of both sides.
  for (Collider2D* c : colliders_) {
    if (!c->isQueryable()) continue;
    c->lastCenter_ = c->shape_.center;
    c->fresh_ = false;
  }

  // Handlers may add colliders, destroy them or step queries; work on a copy.
  std::vector<Enter> enters;
  enters.swap(enters_);
  for (Enter& e : enters) {
    Collider2D* a = e.a.get();
    Collider2D* b = e.b.get();
    if (!a || !b || !a->isQueryable() || !b->isQueryable()) continue;
    deliver(*a, *b);
    // The first handler may have destroyed or disabled either collider, so both are looked up
    // again before the second side is told.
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
  const size_t first = receivers_.size();
  // The receivers are listed before any handler runs, so a behaviour added during delivery does
  // not get this event.
  for (auto& c : go.components())
    if (auto* beh = dynamic_cast<Behaviour*>(c.get())) receivers_.emplace_back(beh);
  const size_t end = receivers_.size();
  WeakRef<Collider2D> otherRef(&other);
  for (size_t i = first; i < end; ++i) {
    // Read by index, since a delivery nested in a handler can push onto receivers_ and move its
    // storage.
    Behaviour* beh = receivers_[i].get();
    Collider2D* o = otherRef.get();
    // Without the other collider there is nothing left to report, so the remaining receivers are
    // dropped too; an inactive receiver below is merely passed over.
    if (!o || !o->isQueryable()) break;
    if (!beh || beh->pendingDestroy() || go.pendingDestroy() || !beh->isActiveAndEnabled()) continue;
    beh->OnTriggerEnter2D(*o);
  }
  receivers_.erase(receivers_.begin() + static_cast<std::ptrdiff_t>(first), receivers_.end());
}

}  // namespace engine
