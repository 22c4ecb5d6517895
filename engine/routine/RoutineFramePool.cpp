/*
 * Hands out memory from one free list per size class. Both functions derive the class from the
 * size, so release must be given the size that allocate got.
 */
#include "engine/routine/RoutineFramePool.h"

#include <new>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

struct FreeFrame {
  FreeFrame* next;
};

// Intentionally never freed: the frames stay reachable until the process ends.
FreeFrame* g_free[RoutineFramePool::kClasses] = {};

std::size_t classOf(std::size_t size) { return (size + RoutineFramePool::kGranule - 1) / RoutineFramePool::kGranule; }

}  // namespace

void* RoutineFramePool::allocate(std::size_t size) {
  const std::size_t c = classOf(size);
  if (!kPooling || c == 0 || c > kClasses) return ::operator new(size);
  if (FreeFrame* f = g_free[c - 1]) {
    g_free[c - 1] = f->next;
    return f;
  }
  // The whole class is allocated, so any later frame of that class fits: 65 bytes take 128.
  return ::operator new(c * kGranule);
}

void RoutineFramePool::release(void* p, std::size_t size) noexcept {
  if (!p) return;
  const std::size_t c = classOf(size);
  if (!kPooling || c == 0 || c > kClasses) {
    ::operator delete(p);
    return;
  }
  auto* f = static_cast<FreeFrame*>(p);
  // The link is stored in the freed frame itself, so the list needs no memory.
  f->next = g_free[c - 1];
  g_free[c - 1] = f;
}

}  // namespace engine
