#pragma once
// A handle to one tween, delayed call or sequence of a TweenManager. Setters
// chain (`tweens.scale(t, 1.2f, 0.3).setEase(Ease::OutBack).setLoops(2, LoopType::Yoyo)`);
// delay and loops must be set before the tween is added to a sequence, since
// they decide its length there. A handle whose tween has ended (completed,
// killed, or its target destroyed) is inactive and every call on it does
// nothing, so keeping an old handle is always safe while its engine lives.
// A tween inside a sequence is driven by the sequence: kill and complete on it
// are ignored; kill or complete the sequence instead.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/time/TimeMode.h"

namespace engine {

class Object;
class TweenManager;

class Tween {
 public:
  Tween() = default;

  bool isActive() const;
  explicit operator bool() const { return isActive(); }
  bool isNested() const;  // part of a sequence

  Tween& setEase(Ease ease, float overshoot = kDefaultOvershoot);
  Tween& setDelay(double seconds);
  // loops: how many cycles in all (1 = no repeat); -1 repeats forever.
  Tween& setLoops(int loops, LoopType type = LoopType::Restart);
  Tween& setTimeMode(TimeMode mode);
  Tween& setRealTime(bool realTime = true) { return setTimeMode(realTime ? TimeMode::Real : TimeMode::Game); }
  Tween& onComplete(std::function<void()> fn);
  // Also killed (without completing) when this object is destroyed.
  Tween& setLink(const Object& owner);

  // Ends the tween where it is; with complete it jumps to the end first and
  // runs on-complete.
  void kill(bool complete = false);
  // Jumps to the end (one cycle for endless loops), runs on-complete, ends.
  void complete();

  double duration() const;  // one cycle, without delay
  double elapsed() const;   // since it started stepping, delay included

  bool operator==(const Tween& o) const { return mgr_ == o.mgr_ && index_ == o.index_ && generation_ == o.generation_; }

 protected:
  friend class TweenManager;
  Tween(TweenManager* m, uint32_t index, uint32_t generation) : mgr_(m), index_(index), generation_(generation) {}

  TweenManager* mgr_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
