#pragma once
// One sequence: its tweens (by id, ordered by start) and callbacks on one
// timeline, and where its playhead is.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/tween/TweenTiming.h"

namespace engine {

struct SequenceRecord : TweenTiming {
  enum class ItemState : uint8_t { Before, Inside, After };
  struct Item {
    uint32_t id;
    double start;
    ItemState state = ItemState::Before;
  };
  struct Callback {
    double at;
    std::function<void()> fn;
  };

  std::vector<Item> items;
  std::vector<Callback> callbacks;
  double cursor = -1;    // playhead inside the current cycle; -1 before the start
  int64_t cycle = 0;     // index of the current loop cycle
  double lastStart = 0;  // where the last appended tween starts (for join)
};

}  // namespace engine
