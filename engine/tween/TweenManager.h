#pragma once
// Tweens, sequences and delayed calls of one engine. Each tween eases one
// property of a target from the value it has when the tween starts (after its
// delay) to an end value over a duration:
//   move / localMove     a transform's world or local position
//   rotate / localRotate z rotation in degrees, the shortest way unless told
//   scale                local scale
//   punch* / shake*      a kick to local position, z rotation or scale that
//                        springs back (punch: along the vector, shake: wobbling
//                        on every axis); both end exactly where they started
//                        and are the same on every run (no randomness)
//   fade                 a CanvasGroup's alpha, or a Graphic's colour alpha
//   color                a Graphic's colour
//   fill                 an Image's fill amount
//   typeText             a Text, typed from its current text to the end text
//   value                any float through a setter
// Tweens ease with OutQuad unless told otherwise; sequences, punches and
// shakes are linear.
//
// All tweens advance in FramePhase::AfterRoutines, by the frame's game time
// (scaled, 0 while paused) or real time, in the order they were created, so a
// run under FixedStepDriver is repeatable. A tween made during a frame (or
// between frames) takes its first step in the next frame. A tween whose target
// object (or linked object) is destroyed is killed without completing. Killing
// from inside a callback is safe; a callback that throws is logged and the
// frame goes on. Steady frames allocate nothing: records are
// reused, and callbacks only run when they are due. Plain tweens and
// sequences live in separate slot tables; strings, setters and on-complete
// callbacks sit in side tables that only the tweens using them take a slot of.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/time/TimeMode.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/SequenceRecord.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenTiming.h"

namespace engine {

class CanvasGroup;
class Engine;
class Graphic;
class Image;
class Text;
class Transform;

class TweenManager final : public EngineSubsystem {
 public:
  explicit TweenManager(Engine& engine);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  Tween move(Transform& t, Vec3 to, double duration);
  Tween localMove(Transform& t, Vec3 to, double duration);
  Tween rotate(Transform& t, float degrees, double duration, RotateMode mode = RotateMode::Shortest);
  Tween localRotate(Transform& t, float degrees, double duration, RotateMode mode = RotateMode::Shortest);
  Tween scale(Transform& t, Vec3 to, double duration);
  Tween scale(Transform& t, float to, double duration) { return scale(t, Vec3{to, to, to}, duration); }
  // `vibrato`: how many times it swings back and forth over the duration.
  Tween punchPosition(Transform& t, Vec3 punch, double duration, int vibrato = 10);
  Tween punchRotation(Transform& t, float degrees, double duration, int vibrato = 10);
  Tween punchScale(Transform& t, Vec3 punch, double duration, int vibrato = 10);
  Tween shakePosition(Transform& t, Vec3 strength, double duration, int vibrato = 10);
  Tween shakeRotation(Transform& t, float degrees, double duration, int vibrato = 10);
  Tween shakeScale(Transform& t, Vec3 strength, double duration, int vibrato = 10);
  Tween fade(CanvasGroup& g, float alpha, double duration);
  Tween fade(Graphic& g, float alpha, double duration);
  Tween color(Graphic& g, Color to, double duration);
  Tween fill(Image& image, float amount, double duration);
  Tween typeText(Text& text, std::string to, double duration);
  // `owner`, when given, ends the tween when it is destroyed (the setter
  // usually reaches into it).
  Tween value(float from, float to, double duration, std::function<void(float)> setter, const Object* owner = nullptr);
  // Runs fn once after `seconds`.
  Tween delayedCall(double seconds, std::function<void()> fn, TimeMode mode = TimeMode::Game);
  Sequence sequence();

  // Every tween (not those inside sequences) whose target is this object or a
  // component of it.
  int kill(const Object& target, bool complete = false);
  int kill(const Transform& target, bool complete = false);
  void killAll();
  // Running tweens, sequences and delayed calls (nested tweens not counted).
  size_t activeCount() const { return active_; }

  void onFrame(FramePhase phase) override;
  FrameSlot frameSlot() const override { return FrameSlot::Tweens; }

 private:
  friend class Tween;
  friend class Sequence;
  using Kind = TweenRecord::Kind;
  static constexpr uint32_t kNone = TweenTiming::kNone;
  // Ids: a plain tween's slot, or a sequence's slot with this bit set.
  static constexpr uint32_t kSequenceBit = 0x80000000u;

  // Typed text and value setters only.
  struct Extra {
    std::string fromText, toText;
    size_t fromUnits = 0, toUnits = 0;
    size_t typedUnits = static_cast<size_t>(-1);
    std::function<void(float)> setter;
  };
  // Top-level tweens and sequences in the order they were made; entries that
  // ended or went into a sequence are dropped at the next frame.
  struct Running {
    uint32_t id;
    uint32_t generation;
  };

  static bool isSequence(uint32_t id) { return (id & kSequenceBit) != 0; }
  TweenTiming& at(uint32_t id) {
    return isSequence(id) ? static_cast<TweenTiming&>(sequences_[id & ~kSequenceBit]) : tweens_[id];
  }
  SequenceRecord& seqAt(uint32_t id) { return sequences_[id & ~kSequenceBit]; }

  uint32_t create(Kind kind, void* target, const Object* life, double duration);
  void begin(uint32_t id, TweenTiming& r, const Object* life, double duration);
  uint32_t addExtra();
  Tween kick(Kind kind, Transform& t, Vec3 amount, double duration, int vibrato);
  Tween handle(uint32_t id) { return Tween(this, id, at(id).generation); }
  TweenTiming* find(uint32_t id, uint32_t generation);
  const TweenTiming* find(uint32_t id, uint32_t generation) const;
  SequenceRecord* findSequence(uint32_t id, uint32_t generation);

  void step(uint32_t id, double dt);
  static double span(const TweenTiming& r);  // delay plus every cycle; one cycle for endless loops
  void render(uint32_t id, double p, bool fire);
  void rewind(uint32_t id);
  void capture(TweenRecord& r);
  void apply(TweenRecord& r, float progress);
  void applyText(TweenRecord& r, float progress);
  void seek(uint32_t seq, double t, bool fire);
  std::function<void()> takeCompletion(uint32_t id);
  void release(uint32_t id);
  void completeNow(uint32_t id);
  bool nest(uint32_t seq, Tween t, double start);

  // Handle entry points.
  void setEase(const Tween& t, Ease e, float overshoot);
  void setDelay(const Tween& t, double s);
  void setLoops(const Tween& t, int loops, LoopType type);
  void setTimeMode(const Tween& t, TimeMode m);
  void setOnComplete(const Tween& t, std::function<void()> fn);
  void setLink(const Tween& t, const Object& o);
  void kill(const Tween& t, bool complete);

  Engine& engine_;
  std::vector<TweenRecord> tweens_;
  std::vector<uint32_t> freeTweens_;
  std::vector<SequenceRecord> sequences_;
  std::vector<uint32_t> freeSequences_;
  // Deques: a callback that starts tweens must not move the function it runs in.
  std::deque<Extra> extras_;
  std::vector<uint32_t> freeExtras_;
  std::deque<std::function<void()>> completions_;
  std::vector<uint32_t> freeCompletions_;
  std::vector<Running> running_;
  size_t active_ = 0;
  double lastGameTime_ = 0;
  double lastRealTime_ = 0;
};

}  // namespace engine
