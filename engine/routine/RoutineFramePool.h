#pragma once
// Recycles coroutine frames of routines by size class. Routines are created
// and destroyed on the main thread only, so the pool takes no lock. Frames
// larger than the biggest class go straight to the heap. Under AddressSanitizer
// every frame goes to the heap so that use-after-free stays detectable.
#include <cstddef>

namespace engine {

class RoutineFramePool {
 public:
  static void* allocate(std::size_t size);
  static void release(void* p, std::size_t size) noexcept;

  static constexpr std::size_t kGranule = 64;
  static constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled
};

}  // namespace engine
