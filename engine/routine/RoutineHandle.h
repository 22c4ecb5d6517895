#pragma once
// Names one started routine so it can be stopped or waited for later. A handle
// stays safe to use after its routine has ended: the scheduler then simply
// reports it as not running. A default-constructed handle names nothing.
#include <cstdint>

namespace engine {

struct RoutineHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: names nothing

  bool valid() const { return generation != 0; }
  explicit operator bool() const { return valid(); }
  void reset() { *this = RoutineHandle{}; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
