#pragma once
// A handle to a tween sequence: tweens and callbacks laid out on one
// timeline. append puts a tween after everything so far, join runs it
// together with the last appended one, insert places it at a time; intervals
// and callbacks go the same way. A tween added to a sequence must be fresh
// (not stepped yet) and belongs to the sequence from then on; its start
// values are taken when the sequence reaches it. Callbacks run in the frame
// in which the sequence's playhead reaches (or passes) their time.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  Sequence() = default;

  Sequence& append(Tween t);
  Sequence& join(Tween t);
  Sequence& insert(double atSeconds, Tween t);
  Sequence& appendInterval(double seconds);
  Sequence& appendCallback(std::function<void()> fn);
  Sequence& insertCallback(double atSeconds, std::function<void()> fn);

 private:
  friend class TweenManager;
  Sequence(TweenManager* m, uint32_t index, uint32_t generation) : Tween(m, index, generation) {}
};

}  // namespace engine
