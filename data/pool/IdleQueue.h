#pragma once
// The idle objects of one pool kind, oldest first: a ring buffer with a
// membership index, so taking the oldest, returning one and asking whether one
// is already idle take constant time, and a warm queue allocates nothing.
// Objects destroyed while idle are skipped when they reach the front.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

class IdleQueue {
 public:
  // The oldest idle object still alive and not being destroyed, or null.
  engine::GameObject* takeOldest();
  // Removes the newest entry; its object, or null when it was destroyed meanwhile.
  engine::GameObject* takeNewest();
  // Entries, destroyed objects included.
  size_t size() const { return size_; }
  // False when the object is idle already.
  bool push(engine::GameObject& object);
  bool contains(const engine::GameObject& object) const;
  // Idle objects still alive.
  size_t liveCount() const;
  template <class F>
  void forEach(F&& f) const {
    for (size_t i = 0; i < size_; ++i)
      if (engine::GameObject* g = ring_[(head_ + i) % ring_.size()].ref.get()) f(*g);
  }

 private:
  // Keyed by the object's life token, which our reference keeps alive, so an
  // address is never mistaken for a later object's.
  using Key = const engine::LifeToken*;
  struct Entry {
    engine::WeakRef<engine::GameObject> ref;
    Key key = nullptr;
  };
  void indexInsert(Key k);
  void indexErase(Key k);
  size_t indexFind(Key k) const;  // slot or npos
  void growIndex();

  std::vector<Entry> ring_;
  size_t head_ = 0, size_ = 0;
  std::vector<Key> index_;  // open addressing, linear probing; null is empty
  size_t indexed_ = 0;
};
