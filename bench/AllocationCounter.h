#pragma once
// Counts heap allocations while counting is on, through a replacement of the
// global operator new. Include it from exactly one file of a benchmark executable.
#include <atomic>
#include <cstdlib>
#include <new>

// The replacement new/delete pair below is malloc/free on both sides; at -O3
// GCC inlines them and mistakes the pair for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench {
inline std::atomic<bool> g_counting{false};
inline std::atomic<long long> g_allocations{0};

// Allocations made while an instance lives.
class AllocationScope {
 public:
  AllocationScope() : start_(g_allocations.load()) { g_counting = true; }
  ~AllocationScope() { g_counting = false; }
  long long count() const { return g_allocations.load() - start_; }

 private:
  long long start_;
};
}  // namespace bench

void* operator new(std::size_t n) {
  if (bench::g_counting.load(std::memory_order_relaxed)) bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
