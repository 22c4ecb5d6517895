#pragma once
// What a tween and a sequence both carry: their place in the manager's slots,
// their timing (delay, length, loops, ease, clock) and what ends them early.
// The on-complete callback lives in the manager's side table; a record holds
// only its slot there.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/time/TimeMode.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

struct TweenTiming {
  static constexpr uint32_t kNone = 0xffffffffu;

  uint32_t generation = 1;
  uint32_t parent = kNone;      // the sequence's id when nested
  uint32_t onComplete = kNone;  // slot in the manager's callback table
  WeakRef<Object> targetLife;   // the object whose death ends the tween
  WeakRef<Object> link;
  double duration = 0;
  double delay = 0;
  double elapsed = 0;
  uint64_t createdFrame = 0;
  int loops = 1;
  float overshoot = kDefaultOvershoot;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  TimeMode mode = TimeMode::Game;
  bool live = false;
  bool hasTarget = false;
  bool hasLink = false;
  bool started = false;  // start values taken
  bool stepped = false;  // has advanced at least once (no longer fresh)
  bool busy = false;     // being advanced right now
  bool killRequested = false;
  bool completeRequested = false;

  bool targetAlive() const { return (!hasTarget || targetLife) && (!hasLink || link); }
};

}  // namespace engine
