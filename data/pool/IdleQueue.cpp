/*
 * Stores idle objects in a ring, from head_ onward for size_ entries, and mirrors their life
 * tokens in a hash index that answers contains. Each push and take updates both structures, so
 * they hold the same entries. Destroyed objects stay counted until a take removes them.
 */
#include "data/pool/IdleQueue.h"

#include <functional>

namespace {
constexpr size_t npos = static_cast<size_t>(-1);
// The mask replaces a modulo, so index sizes must be powers of two.
size_t hashOf(const void* p, size_t mask) { return (std::hash<const void*>{}(p) * 0x9E3779B97F4A7C15ull >> 17) & mask; }
}  // namespace

engine::GameObject* IdleQueue::takeOldest() {
  while (size_ > 0) {
    Entry& front = ring_[head_];
    engine::GameObject* object = front.ref.get();
    // The key must leave the index before the entry is cleared, because clearing wipes the key and
    // drops the reference that keeps the token's address from being reused.
    indexErase(front.key);
    front = {};
    head_ = (head_ + 1) % ring_.size();
    --size_;
    if (object && !object->pendingDestroy()) return object;
  }
  return nullptr;
}

engine::GameObject* IdleQueue::takeNewest() {
  if (size_ == 0) return nullptr;
  // With 8 slots, head 6 and 4 entries, the newest is at (6 + 4 - 1) % 8 = 1.
  Entry& back = ring_[(head_ + size_ - 1) % ring_.size()];
  engine::GameObject* object = back.ref.get();
  indexErase(back.key);
  back = {};
  --size_;
  return object;
}

bool IdleQueue::push(engine::GameObject& object) {
  if (contains(object)) return false;
  if (size_ == ring_.size()) {
    // Unroll into a larger ring, oldest first.
    std::vector<Entry> bigger(ring_.empty() ? 8 : ring_.size() * 2);
    for (size_t i = 0; i < size_; ++i) bigger[i] = std::move(ring_[(head_ + i) % ring_.size()]);
    ring_.swap(bigger);
    head_ = 0;
  }
  const Key key = object.lifeToken().get();
  ring_[(head_ + size_) % ring_.size()] = {engine::WeakRef<engine::GameObject>(&object), key};
  ++size_;
  indexInsert(key);
  return true;
}

bool IdleQueue::contains(const engine::GameObject& object) const {
  return indexFind(object.lifeToken().get()) != npos;
}

size_t IdleQueue::liveCount() const {
  size_t n = 0;
  forEach([&n](engine::GameObject&) { ++n; });
  return n;
}

size_t IdleQueue::indexFind(Key k) const {
  if (index_.empty()) return npos;
  const size_t mask = index_.size() - 1;
  for (size_t i = hashOf(k, mask);; i = (i + 1) & mask) {
    if (index_[i] == k) return i;
    if (!index_[i]) return npos;
  }
}

void IdleQueue::indexInsert(Key k) {
  // Keeps the index at most half full: 16 slots take 8 keys and the ninth doubles them. The free
  // slots are what end the probe loops.
  if ((indexed_ + 1) * 2 > index_.size()) growIndex();
  const size_t mask = index_.size() - 1;
  size_t i = hashOf(k, mask);
  while (index_[i]) i = (i + 1) & mask;
  index_[i] = k;
  ++indexed_;
}

void IdleQueue::indexErase(Key k) {
  size_t i = indexFind(k);
  if (i == npos) return;
  // Backward-shift deletion: no tombstones, so the index never needs rebuilding.
  const size_t mask = index_.size() - 1;
  for (size_t j = (i + 1) & mask; index_[j]; j = (j + 1) & mask) {
    // With a hole at 3, a key in slot 5 moves if its home is 3 (2 >= 2) and stays if it is 4 (1 <
    // 2).
    const size_t home = hashOf(index_[j], mask);
    // Move j into the hole at i when its home does not lie in (i, j].
    if (((j - home) & mask) >= ((j - i) & mask)) {
      index_[i] = index_[j];
      i = j;
    }
  }
  index_[i] = nullptr;
  --indexed_;
}

void IdleQueue::growIndex() {
  std::vector<Key> old(index_.empty() ? 16 : index_.size() * 2, nullptr);
  old.swap(index_);
  indexed_ = 0;
  for (Key k : old)
    if (k) indexInsert(k);
}
