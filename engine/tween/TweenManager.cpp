/*
 * Runs tweens, delayed calls and sequences from pooled records that handles address by id and
 * generation. Creation fills a slot and queues it in running_; onFrame steps the root entries,
 * step turns elapsed time into a position, render turns that into a loop cycle and eased progress,
 * and apply writes it to the target. A sequence goes from render to seek, which renders its
 * children in turn. User callbacks may call back into the manager, so records are fetched again by
 * id after them, and killing a busy record is only noted until its render ends.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Positions are sums of frame deltas; this keeps ten steps of 0.1 s from
// falling just short of a one-second tween.
constexpr double kSlack = 1e-7;

// The lead byte's high bits give the length: 0xC3 >> 5 is 0x6, so two bytes; 0xE2 >> 4 is 0xe, so
// three. The result is at least 1, which keeps the scanning loops moving.
size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xe) return 3;
  if ((lead >> 3) == 0x1e) return 4;
  return 1;  // a stray continuation byte counts on its own
}

// Where a rich-text tag starting at i ends (one past '>'), or i when there is none.
size_t tagEnd(const std::string& s, size_t i) {
  // A '<' without a closing '>' is no tag and counts as an ordinary visible character.
  if (s[i] != '<') return i;
  const size_t close = s.find('>', i);
  return close == std::string::npos ? i : close + 1;
}

// Visible characters: code points, with rich-text tags counting as none.
size_t visibleUnits(const std::string& s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size();) {
    // A whole tag is stepped over without counting, so "<b>Hi</b>" has two units.
    if (const size_t e = tagEnd(s, i); e != i) {
      i = e;
      continue;
    }
    i += utf8Length(static_cast<unsigned char>(s[i]));
    ++n;
  }
  return n;
}

// Bytes that hold the first n visible characters (and the tags before them).
size_t prefixBytes(const std::string& s, size_t n) {
  size_t i = 0, seen = 0;
  // Stops right after the n-th character, so tags behind it are left out: for "<b>Hi</b>" and n =
  // 1 the result is 4 bytes, "<b>H".
  while (i < s.size() && seen < n) {
    if (const size_t e = tagEnd(s, i); e != i) {
      i = e;
      continue;
    }
    i += utf8Length(static_cast<unsigned char>(s[i]));
    ++seen;
  }
  // A multi-byte character cut off at the end of the string would carry i past the size.
  return std::min(i, s.size());
}

// A throwing callback is logged and skipped so the frame (and the other tweens) go on.
template <class F, class... A>
void guarded(const F& fn, A... args) {
  try {
    fn(args...);
  } catch (const std::exception& e) {
    logError("tween callback threw: {}", e.what());
  } catch (...) {
    logError("tween callback threw an unknown exception");
  }
}

// NaN fails the comparison and infinity fails isfinite, so both become 0, as negative times do.
double sanitized(double seconds) { return seconds > 0 && std::isfinite(seconds) ? seconds : 0.0; }

}  // namespace

// --- creation ----------------------------------------------------------------

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
  // The first onFrame measures its delta from here, so time that passed before the manager existed
  // is not played.
  lastGameTime_ = engine.clock().time();
  lastRealTime_ = engine.clock().unscaledTime();
}

TweenManager::~TweenManager() = default;

// Shared start of tween and sequence records. The caller has already reset the record and kept its
// generation; the entry in running_ carries that generation, so it stops matching once the slot is
// released.
void TweenManager::begin(uint32_t id, TweenTiming& r, const Object* life, double duration) {
  r.live = true;
  if (life) {
    r.targetLife = WeakRef<Object>(const_cast<Object*>(life));
    r.hasTarget = true;
  }
  r.duration = sanitized(duration);
  // onFrame compares this with the current frame, so a new record is not stepped in the frame that
  // created it.
  r.createdFrame = engine_.clock().frameCount();
  running_.push_back(Running{id, r.generation});
  ++active_;
}

uint32_t TweenManager::create(Kind kind, void* target, const Object* life, double duration) {
  uint32_t i;
  if (!freeTweens_.empty()) {
    i = freeTweens_.back();
    freeTweens_.pop_back();
  } else {
    tweens_.emplace_back();
    i = static_cast<uint32_t>(tweens_.size() - 1);
  }
  TweenRecord& r = tweens_[i];
  // The generation must survive the reset; otherwise handles to the slot's former user could match
  // the new tween.
  const uint32_t generation = r.generation;
  r = TweenRecord{};
  r.generation = generation;
  r.kind = kind;
  r.target = target;
  begin(i, r, life, duration);
  return i;
}

uint32_t TweenManager::addExtra() {
  if (!freeExtras_.empty()) {
    const uint32_t e = freeExtras_.back();
    freeExtras_.pop_back();
    return e;
  }
  extras_.emplace_back();
  return static_cast<uint32_t>(extras_.size() - 1);
}

Tween TweenManager::move(Transform& t, Vec3 to, double duration) {
  // The Transform is the pointer apply writes through, while the game object is what the weak
  // reference watches. Killing by game object therefore finds this tween as well.
  const uint32_t i = create(Kind::Position, &t, &t.gameObject(), duration);
  // Copies x, y and z through a pointer to x, so Vec3 must keep the three adjacent and in this
  // order.
  std::copy_n(&to.x, 3, tweens_[i].to);
  return handle(i);
}

Tween TweenManager::localMove(Transform& t, Vec3 to, double duration) {
  const uint32_t i = create(Kind::LocalPosition, &t, &t.gameObject(), duration);
  std::copy_n(&to.x, 3, tweens_[i].to);
  return handle(i);
}

Tween TweenManager::rotate(Transform& t, float degrees, double duration, RotateMode mode) {
  const uint32_t i = create(Kind::Rotation, &t, &t.gameObject(), duration);
  tweens_[i].to[0] = degrees;
  tweens_[i].rotateMode = mode;
  return handle(i);
}

Tween TweenManager::localRotate(Transform& t, float degrees, double duration, RotateMode mode) {
  const uint32_t i = create(Kind::LocalRotation, &t, &t.gameObject(), duration);
  tweens_[i].to[0] = degrees;
  tweens_[i].rotateMode = mode;
  return handle(i);
}

// Common part of the punch and shake tweens. Here `to` holds the strength of the swing, not an end
// value, because the motion returns to where it started.
Tween TweenManager::kick(Kind kind, Transform& t, Vec3 amount, double duration, int vibrato) {
  const uint32_t i = create(kind, &t, &t.gameObject(), duration);
  TweenRecord& r = tweens_[i];
  std::copy_n(&amount.x, 3, r.to);
  // With a vibrato of 0 the sine phase in apply would stay 0 and nothing would move.
  r.vibrato = std::max(vibrato, 1);
  // The swing and its decay come from apply itself, so progress runs evenly unless the caller sets
  // another ease.
  r.ease = Ease::Linear;
  return handle(i);
}

Tween TweenManager::punchPosition(Transform& t, Vec3 punch, double duration, int vibrato) {
  return kick(Kind::PunchPosition, t, punch, duration, vibrato);
}
Tween TweenManager::punchRotation(Transform& t, float degrees, double duration, int vibrato) {
  return kick(Kind::PunchRotation, t, {degrees, 0, 0}, duration, vibrato);
}
Tween TweenManager::punchScale(Transform& t, Vec3 punch, double duration, int vibrato) {
  return kick(Kind::PunchScale, t, punch, duration, vibrato);
}
Tween TweenManager::shakePosition(Transform& t, Vec3 strength, double duration, int vibrato) {
  return kick(Kind::ShakePosition, t, strength, duration, vibrato);
}
Tween TweenManager::shakeRotation(Transform& t, float degrees, double duration, int vibrato) {
  return kick(Kind::ShakeRotation, t, {degrees, 0, 0}, duration, vibrato);
}
Tween TweenManager::shakeScale(Transform& t, Vec3 strength, double duration, int vibrato) {
  return kick(Kind::ShakeScale, t, strength, duration, vibrato);
}

Tween TweenManager::scale(Transform& t, Vec3 to, double duration) {
  const uint32_t i = create(Kind::Scale, &t, &t.gameObject(), duration);
  std::copy_n(&to.x, 3, tweens_[i].to);
  return handle(i);
}

Tween TweenManager::fade(CanvasGroup& g, float alpha, double duration) {
  const uint32_t i = create(Kind::CanvasAlpha, &g, &g, duration);
  tweens_[i].to[0] = alpha;
  return handle(i);
}

Tween TweenManager::fade(Graphic& g, float alpha, double duration) {
  const uint32_t i = create(Kind::GraphicAlpha, &g, &g, duration);
  tweens_[i].to[0] = alpha;
  return handle(i);
}

Tween TweenManager::color(Graphic& g, Color to, double duration) {
  const uint32_t i = create(Kind::GraphicColor, &g, &g, duration);
  TweenRecord& r = tweens_[i];
  r.to[0] = to.r;
  r.to[1] = to.g;
  r.to[2] = to.b;
  r.to[3] = to.a;
  return handle(i);
}

Tween TweenManager::fill(Image& image, float amount, double duration) {
  const uint32_t i = create(Kind::Fill, &image, &image, duration);
  tweens_[i].to[0] = amount;
  return handle(i);
}

Tween TweenManager::typeText(Text& text, std::string to, double duration) {
  const uint32_t i = create(Kind::TypeText, &text, &text, duration);
  const uint32_t e = addExtra();
  tweens_[i].extra = e;
  Extra& x = extras_[e];
  x.toText = std::move(to);
  // Counted once here; applyText then only scales this number by the progress on later frames.
  x.toUnits = visibleUnits(x.toText);
  return handle(i);
}

Tween TweenManager::value(float from, float to, double duration, std::function<void(float)> setter,
                          const Object* owner) {
  // There is no target to write to; owner only limits the tween's life. Without an owner it runs
  // until it completes or is killed.
  const uint32_t i = create(Kind::Value, nullptr, owner, duration);
  const uint32_t e = addExtra();
  TweenRecord& r = tweens_[i];
  // Set now because capture leaves Value tweens alone: there is no object to read a start value
  // from.
  r.from[0] = from;
  r.to[0] = to;
  r.extra = e;
  extras_[e].setter = std::move(setter);
  return handle(i);
}

Tween TweenManager::delayedCall(double seconds, std::function<void()> fn, TimeMode mode) {
  // The wait is the tween's duration and the call is its on-complete. Killing the handle without
  // completing drops the call, and a later onComplete on the handle replaces it.
  const uint32_t i = create(Kind::Delay, nullptr, nullptr, seconds);
  tweens_[i].mode = mode;
  tweens_[i].ease = Ease::Linear;
  Tween t = handle(i);
  setOnComplete(t, std::move(fn));
  return t;
}

Sequence TweenManager::sequence() {
  uint32_t i;
  if (!freeSequences_.empty()) {
    i = freeSequences_.back();
    freeSequences_.pop_back();
  } else {
    sequences_.emplace_back();
    i = static_cast<uint32_t>(sequences_.size() - 1);
  }
  SequenceRecord& r = sequences_[i];
  // Keep the buffers' capacity for the next user of the slot.
  auto items = std::move(r.items);
  auto callbacks = std::move(r.callbacks);
  items.clear();
  callbacks.clear();
  // As in create, the generation is carried over the reset so old handles stay invalid.
  const uint32_t generation = r.generation;
  r = SequenceRecord{};
  r.generation = generation;
  r.items = std::move(items);
  r.callbacks = std::move(callbacks);
  // Linear keeps the playhead at the pace of time; another ease set on the sequence bends the
  // whole timeline, since render eases the local time before seeking.
  r.ease = Ease::Linear;
  // The bit tells the two pools apart, so tween slot 3 and sequence slot 3 have different ids.
  const uint32_t id = i | kSequenceBit;
  // The length starts at 0 and grows as tweens, intervals and callbacks are added.
  begin(id, r, nullptr, 0);
  return Sequence(this, id, r.generation);
}

// --- lookup and settings -----------------------------------------------------

TweenTiming* TweenManager::find(uint32_t id, uint32_t generation) {
  // Strips the pool bit to get the slot, then picks the pool. A match needs a live record and an
  // equal generation, so a reused slot does not answer to its former handles. A record whose
  // target has died is still found until it is released.
  const uint32_t slot = id & ~kSequenceBit;
  TweenTiming* r = nullptr;
  if (isSequence(id)) {
    if (slot < sequences_.size()) r = &sequences_[slot];
  } else if (slot < tweens_.size()) {
    r = &tweens_[slot];
  }
  return (r && r->live && r->generation == generation) ? r : nullptr;
}

const TweenTiming* TweenManager::find(uint32_t id, uint32_t generation) const {
  return const_cast<TweenManager*>(this)->find(id, generation);
}

SequenceRecord* TweenManager::findSequence(uint32_t id, uint32_t generation) {
  // The pool is tested first, so the handle of a plain tween gives null and never reaches seqAt.
  return isSequence(id) && find(id, generation) ? &seqAt(id) : nullptr;
}

void TweenManager::setEase(const Tween& t, Ease e, float overshoot) {
  if (TweenTiming* r = find(t.index_, t.generation_)) {
    r->ease = e;
    r->overshoot = overshoot;
  }
}

void TweenManager::setDelay(const Tween& t, double s) {
  TweenTiming* r = find(t.index_, t.generation_);
  if (!r) return;
  if (r->parent != kNone) {
    logWarn("tween: the delay of a tween inside a sequence is fixed once it is added");
    return;
  }
  // Elapsed time includes the delay, so changing it on a running tween shifts its position by the
  // difference.
  r->delay = sanitized(s);
}

void TweenManager::setLoops(const Tween& t, int loops, LoopType type) {
  TweenTiming* r = find(t.index_, t.generation_);
  if (!r) return;
  if (r->parent != kNone) {
    logWarn("tween: the loops of a tween inside a sequence are fixed once it is added");
    return;
  }
  // Every negative count means endless and 0 becomes 1, so setLoops(0) still plays once.
  r->loops = loops < 0 ? -1 : std::max(loops, 1);
  r->loopType = type;
}

void TweenManager::setTimeMode(const Tween& t, TimeMode m) {
  // onFrame reads the mode of root records only, so setting it on a tween inside a sequence does
  // not change its pace.
  if (TweenTiming* r = find(t.index_, t.generation_)) r->mode = m;
}

void TweenManager::setOnComplete(const Tween& t, std::function<void()> fn) {
  TweenTiming* r = find(t.index_, t.generation_);
  if (!r) return;
  if (!fn) {
    // An empty function removes the current on-complete and returns its slot to the free list.
    takeCompletion(t.index_);
    return;
  }
  // A slot is claimed only the first time; setting on-complete again overwrites the function in
  // place.
  if (r->onComplete == kNone) {
    if (!freeCompletions_.empty()) {
      r->onComplete = freeCompletions_.back();
      freeCompletions_.pop_back();
    } else {
      completions_.emplace_back();
      r->onComplete = static_cast<uint32_t>(completions_.size() - 1);
    }
  }
  completions_[r->onComplete] = std::move(fn);
}

// Moves the on-complete out and frees its slot before the caller runs it. The callback can then
// create tweens that reuse the slot, and a second take returns an empty function, so it cannot run
// twice.
std::function<void()> TweenManager::takeCompletion(uint32_t id) {
  TweenTiming& r = at(id);
  if (r.onComplete == kNone) return {};
  auto fn = std::move(completions_[r.onComplete]);
  completions_[r.onComplete] = nullptr;
  freeCompletions_.push_back(r.onComplete);
  r.onComplete = kNone;
  return fn;
}

void TweenManager::setLink(const Tween& t, const Object& o) {
  if (TweenTiming* r = find(t.index_, t.generation_)) {
    r->link = WeakRef<Object>(const_cast<Object*>(&o));
    r->hasLink = true;
  }
}

// Places a fresh tween on a sequence's timeline and hands its stepping over to that sequence. It
// returns false, with nothing changed, when the tween is refused.
bool TweenManager::nest(uint32_t seq, Tween t, double start) {
  if (t.mgr_ != this) {
    logWarn("sequence: the tween belongs to another engine or to nothing");
    return false;
  }
  TweenTiming* child = find(t.index_, t.generation_);
  if (!child) return false;
  if (seqAt(seq).stepped) {
    logWarn("sequence: tweens cannot be added once the sequence has started");
    return false;
  }
  if (child->parent != kNone || child->stepped || t.index_ == seq) {
    logWarn("sequence: only a fresh tween that is in no sequence can be added");
    return false;
  }
  // Walks up through the enclosing sequences: if B is already inside A, adding A to B is refused,
  // since the parent chain would otherwise form a ring and rendering would never end.
  for (uint32_t p = seqAt(seq).parent; p != kNone; p = seqAt(p).parent)
    if (p == t.index_) {
      logWarn("sequence: a sequence cannot contain itself");
      return false;
    }
  child->parent = seq;
  // active_ counts root records only. The child's entry in running_ is dropped by the next
  // onFrame, which sees that it has a parent.
  --active_;
  const double childSpan = span(*child);
  SequenceRecord& s = seqAt(seq);
  // Items stay sorted by start, with equal starts in the order added; seek relies on this to
  // interleave them with callbacks.
  auto pos = std::upper_bound(s.items.begin(), s.items.end(), start,
                              [](double a, const SequenceRecord::Item& it) { return a < it.start; });
  s.items.insert(pos, SequenceRecord::Item{t.index_, start});
  // Placed at 1 s, a child with 0.5 s delay and two cycles of 1 s spans 2.5 s, so the sequence
  // lasts at least 3.5 s. Overlapping shorter children do not shrink it.
  s.duration = std::max(s.duration, start + childSpan);
  return true;
}

// Time from the start of the delay to the end of the last cycle. An endless tween counts one
// cycle, which gives a sequence a finite length to reserve for it.
double TweenManager::span(const TweenTiming& r) {
  const double len = r.duration;
  return r.delay + (r.loops < 0 ? len : len * r.loops);
}

// --- stepping ----------------------------------------------------------------

void TweenManager::onFrame(FramePhase phase) {
  if (phase != FramePhase::AfterRoutines) return;
  const Clock& c = engine_.clock();
  // Deltas from the clock's double totals, so runs do not drift by float rounding.
  const double game = c.time() - lastGameTime_;
  const double real = c.unscaledTime() - lastRealTime_;
  // Updated before the early return below, so a tween created after an idle stretch does not
  // receive all that time in its first step.
  lastGameTime_ = c.time();
  lastRealTime_ = c.unscaledTime();
  if (active_ == 0) {
    running_.clear();  // only ended or nested entries are left
    return;
  }
  const uint64_t frame = c.frameCount();
  bool stale = false;
  // Steps can run callbacks that append to running_, which may move its storage. Hence the index,
  // the copied entry and the size read anew on each turn.
  for (size_t k = 0; k < running_.size(); ++k) {
    const Running e = running_[k];
    const TweenTiming* r = find(e.id, e.generation);
    if (!r || r->parent != kNone) {
      stale = true;
      continue;
    }
    // A busy record is already being rendered further up the call stack. Records created this
    // frame, including those made by callbacks in this loop, wait for the next one.
    if (r->busy || r->createdFrame >= frame) continue;
    step(e.id, r->mode == TimeMode::Real ? real : game);
  }
  // Removed after the loop, as erasing inside it would shift the entries still to be visited.
  if (stale) {
    std::erase_if(running_, [this](const Running& e) {
      const TweenTiming* r = find(e.id, e.generation);
      return !r || r->parent != kNone;
    });
  }
}

void TweenManager::step(uint32_t id, double dt) {
  {
    TweenTiming& r = at(id);
    if (!r.targetAlive()) {
      release(id);  // the target died: no on-complete
      return;
    }
    r.stepped = true;
    r.elapsed += dt;
  }
  const TweenTiming& r = at(id);
  const double p = r.elapsed - r.delay;
  // Still in the delay: nothing is rendered, so start values are taken only when the delay is
  // over.
  if (p < 0) return;
  // The playing time without the delay: three cycles of 1 s give 3, whatever the delay. Infinity
  // keeps an endless tween from ever counting as done.
  const double full = r.loops < 0 ? std::numeric_limits<double>::infinity() : span(r) - r.delay;
  double pos = p;
  bool done = false;
  if (pos + kSlack >= full) {
    // Snaps to the exact end, so the last render lands on the final value even if the frame went
    // past it.
    pos = full;
    done = true;
  }
  // While this is set, kill only records its request, so the record cannot be released under the
  // render that is using it.
  at(id).busy = true;
  render(id, pos, true);
  TweenTiming& after = at(id);  // callbacks may have added records
  after.busy = false;
  // Tested before killRequested, because a kill with complete sets both flags.
  if (after.completeRequested) {
    completeNow(id);
  } else if (after.killRequested) {
    release(id);
  } else if (done) {
    // Taken before release, which would discard it, and run after it: inside the callback the
    // handle is already inactive and the slot may serve a new tween.
    auto fn = takeCompletion(id);
    release(id);
    if (fn) guarded(fn);
  }
}

// Shows the record at p seconds after its delay. A negative p means before the start and puts a
// started record back to its start values; fire tells whether a sequence's callbacks may run.
void TweenManager::render(uint32_t id, double p, bool fire) {
  if (!at(id).targetAlive()) return;  // a dead target inside a sequence is skipped
  if (p < 0) {
    if (at(id).started) rewind(id);
    return;
  }
  // Captured once in a record's life. Later loops and rewinds reuse the same start values, so a
  // repeated cycle begins where the first one did.
  if (!at(id).started) {
    if (!isSequence(id)) capture(tweens_[id]);
    at(id).started = true;
  }
  const TweenTiming& r = at(id);
  const double len = r.duration;
  int64_t k = 0;
  double lt = len;
  if (len > 0) {
    // With a length of 1 s, p = 2.5 is cycle 2 at 0.5 s.
    k = static_cast<int64_t>(std::floor(p / len));
    lt = p - static_cast<double>(k) * len;
    // The exact end belongs to the last cycle: three loops of 1 s at p = 3 give k = 3, which
    // becomes cycle 2 at its full length instead of the start of a fourth.
    if (r.loops >= 0 && k >= r.loops) {
      k = r.loops - 1;
      lt = len;
    }
  } else if (r.loops > 0) {
    // With no length, everything happens at once: the last cycle is shown at its end, which for a
    // yoyo with two loops is the start value.
    k = r.loops - 1;
  }
  // Odd yoyo cycles run backwards, so a quarter of the way through cycle 1 is progress 0.75.
  const bool backward = r.loopType == LoopType::Yoyo && (k % 2 != 0);
  double x = len > 0 ? lt / len : 1.0;
  if (backward) x = 1.0 - x;
  const float eased = evaluateEase(r.ease, static_cast<float>(x), r.overshoot);

  if (!isSequence(id)) {
    apply(tweens_[id], eased);
    return;
  }
  const double local = len * eased;
  if (k < seqAt(id).cycle) {
    // Played backwards into an earlier cycle (a yoyo parent): rebuild the state quietly.
    seqAt(id).cycle = k;
    // The rewind sets the playhead to -1, so the following seek rebuilds every child from the
    // start of the timeline with callbacks off.
    rewind(id);
    seek(id, local, false);
    return;
  }
  // A long frame can cross several cycles, and each is played to its end so its callbacks run. At
  // most 64 are caught up in one render; the assignment after the loop jumps over the rest without
  // running theirs.
  for (int guard = 0; seqAt(id).cycle < k && guard < 64; ++guard) {
    // Finish the cycle that ends, then begin the next.
    const SequenceRecord& s = seqAt(id);
    const bool wasBackward = s.loopType == LoopType::Yoyo && (s.cycle % 2 != 0);
    seek(id, wasBackward ? 0.0 : len, fire);
    if (seqAt(id).killRequested) return;
    ++seqAt(id).cycle;
    // Restart puts the children back before the next cycle. Yoyo leaves the playhead at the end it
    // has reached, and the next cycle moves back from there.
    if (seqAt(id).loopType == LoopType::Restart) rewind(id);
  }
  seqAt(id).cycle = k;
  seek(id, local, fire);
}

void TweenManager::rewind(uint32_t id) {
  if (!isSequence(id)) {
    if (tweens_[id].started) apply(tweens_[id], 0.0f);
    return;
  }
  // Last to first, so that when children share a target the earliest start value is written last.
  // With moves 0 to 5 and then 5 to 10, undoing gives 5 and then 0.
  for (size_t j = seqAt(id).items.size(); j-- > 0;) {
    SequenceRecord::Item& it = seqAt(id).items[j];
    if (it.state == SequenceRecord::ItemState::Before) continue;
    it.state = SequenceRecord::ItemState::Before;
    const uint32_t child = it.id;
    render(child, -1.0, false);
  }
  // Below 0, so a callback placed at time 0 is crossed again by the next forward seek.
  seqAt(id).cursor = -1;
}

// Moves a sequence's playhead to t, rendering the children on the way and, with fire, running the
// callbacks between the old and new positions. It stops early when a callback asks for the
// sequence to be killed.
void TweenManager::seek(uint32_t seq, double t, bool fire) {
  using ItemState = SequenceRecord::ItemState;
  const double prev = seqAt(seq).cursor;
  if (t == prev) return;
  const bool forward = t > prev;
  // Going back, children that start after t return to their start values, the latest first for the
  // same reason as in rewind.
  if (!forward) {
    for (size_t j = seqAt(seq).items.size(); j-- > 0;) {
      const SequenceRecord::Item it = seqAt(seq).items[j];
      if (t - it.start >= 0 || it.state == ItemState::Before) continue;
      seqAt(seq).items[j].state = ItemState::Before;
      render(it.id, -1.0, false);
    }
  }
  // Callbacks run in timeline order with the tweens: one placed where a tween
  // starts runs before that tween takes its start values.
  size_t cb = 0;
  auto fireUpTo = [&](double limit) {
    for (; cb < seqAt(seq).callbacks.size() && seqAt(seq).callbacks[cb].at <= limit; ++cb) {
      const double at = seqAt(seq).callbacks[cb].at;
      // The old position is excluded and the new one included: moving from 1 to 2 runs a callback
      // at 2 but not at 1, and moving back from 2 to 1 runs the one at 1. A playhead stopping on a
      // callback thus does not run it twice.
      const bool hit = forward ? (prev < at && at <= t) : (t <= at && at < prev);
      if (!hit) continue;
      auto fn = seqAt(seq).callbacks[cb].fn;  // the callback may add records
      guarded(fn);
      if (seqAt(seq).killRequested) return false;
    }
    return true;
  };
  for (size_t j = 0; j < seqAt(seq).items.size(); ++j) {
    const SequenceRecord::Item it = seqAt(seq).items[j];
    if (fire && !fireUpTo(it.start)) return;
    const double local = t - it.start;
    if (local < 0) continue;
    const TweenTiming& child = at(it.id);
    const double childSpan = span(child);
    const ItemState next = local + kSlack >= childSpan ? ItemState::After : ItemState::Inside;
    // A finished child is not rendered again; otherwise its end value would overwrite what a later
    // child writes to the same target.
    if (next == ItemState::After && it.state == ItemState::After) continue;
    // Render expects time after the delay. For a child at 2 s with 0.5 s delay and 1 s length, t =
    // 3 gives 0.5, and t = 5 is capped at the span of 1.5 and gives 1, its exact end.
    render(it.id, std::min(local, childSpan) - child.delay, fire);
    seqAt(seq).items[j].state = next;
    // On-complete belongs to reaching the end going forward; a yoyo's way back does not run it.
    if (fire && forward && next == ItemState::After) {
      // A copy: the sequence may loop and run it again, or end while it runs.
      if (const uint32_t slot = at(it.id).onComplete; slot != kNone) {
        if (auto fn = completions_[slot]) {
          guarded(fn);
          if (seqAt(seq).killRequested) return;
        }
      }
    }
  }
  // Picks up callbacks placed after the last child's start. The limit is open, but the range test
  // in fireUpTo still holds back those beyond t.
  if (fire && !fireUpTo(std::numeric_limits<double>::infinity())) return;
  seqAt(seq).cursor = t;
}

// Reads the start values from the target at the first render, so a tween that waited continues
// from whatever the target holds by then.
void TweenManager::capture(TweenRecord& r) {
  switch (r.kind) {
    case Kind::Position: {
      const Vec3 v = static_cast<Transform*>(r.target)->position();
      std::copy_n(&v.x, 3, r.from);
      break;
    }
    case Kind::LocalPosition: {
      const Vec3 v = static_cast<Transform*>(r.target)->localPosition();
      std::copy_n(&v.x, 3, r.from);
      break;
    }
    case Kind::Rotation:
    case Kind::LocalRotation: {
      auto* t = static_cast<Transform*>(r.target);
      r.from[0] = r.kind == Kind::Rotation ? t->rotationZ() : t->localRotationZ();
      if (r.rotateMode == RotateMode::Shortest) {
        // Start from the equivalent angle at most half a turn away, so the end is exact.
        const float d = std::remainder(r.to[0] - r.from[0], 360.0f);
        r.from[0] = r.to[0] - d;
      }
      break;
    }
    case Kind::Scale:
    case Kind::PunchScale:
    case Kind::ShakeScale: {
      const Vec3 v = static_cast<Transform*>(r.target)->localScale();
      std::copy_n(&v.x, 3, r.from);
      break;
    }
    case Kind::PunchPosition:
    case Kind::ShakePosition: {
      const Vec3 v = static_cast<Transform*>(r.target)->localPosition();
      std::copy_n(&v.x, 3, r.from);
      break;
    }
    case Kind::PunchRotation:
    case Kind::ShakeRotation:
      r.from[0] = static_cast<Transform*>(r.target)->localRotationZ();
      break;
    case Kind::CanvasAlpha:
      r.from[0] = static_cast<CanvasGroup*>(r.target)->alpha;
      break;
    case Kind::GraphicAlpha:
      r.from[0] = static_cast<Graphic*>(r.target)->color.a;
      break;
    case Kind::GraphicColor: {
      const Color c = static_cast<Graphic*>(r.target)->color;
      r.from[0] = c.r;
      r.from[1] = c.g;
      r.from[2] = c.b;
      r.from[3] = c.a;
      break;
    }
    case Kind::Fill:
      r.from[0] = static_cast<Image*>(r.target)->fillAmount();
      break;
    case Kind::TypeText:
    {
      Extra& x = extras_[r.extra];
      x.fromText = static_cast<Text*>(r.target)->text;
      x.fromUnits = visibleUnits(x.fromText);
      // The largest size_t serves as "nothing typed yet", so the first applyText writes even when
      // its count is 0.
      x.typedUnits = static_cast<size_t>(-1);
      break;
    }
    case Kind::Value:
    case Kind::Delay:
      break;
  }
}

void TweenManager::apply(TweenRecord& r, float e) {
  // Progress is not clamped here, which lets the back eases carry a value past either end.
  auto lerp = [&](int k) { return r.from[k] + (r.to[k] - r.from[k]) * e; };
  // Punch: along the vector and back, dying away. Shake: each axis wobbles at
  // its own pace, so the motion is not a straight line. Both are 0 at the
  // start and at the end.
  constexpr float kPi = 3.14159265358979f;
  // Falls from 1 to 0, so a punch or shake ends exactly on its start value even where the sine
  // does not round to 0.
  const float decay = 1.0f - std::clamp(e, 0.0f, 1.0f);
  const float phase = kPi * static_cast<float>(r.vibrato) * e;
  auto punch = [&](int k) { return r.from[k] + r.to[k] * std::sin(phase) * decay; };
  auto shake = [&](int k) {
    // The axes run at 1, 1.37 and 1.74 times the base pace, which is twice that of a punch: a
    // vibrato of 10 gives five full waves in a punch and ten on a shake's x axis.
    return r.from[k] + r.to[k] * std::sin(2 * phase * (1.0f + 0.37f * static_cast<float>(k))) * decay;
  };
  switch (r.kind) {
    case Kind::Position:
      static_cast<Transform*>(r.target)->setPosition({lerp(0), lerp(1), lerp(2)});
      break;
    case Kind::LocalPosition:
      static_cast<Transform*>(r.target)->setLocalPosition({lerp(0), lerp(1), lerp(2)});
      break;
    case Kind::Rotation:
      static_cast<Transform*>(r.target)->setRotationZ(lerp(0));
      break;
    case Kind::LocalRotation:
      static_cast<Transform*>(r.target)->setLocalRotationZ(lerp(0));
      break;
    case Kind::Scale:
      static_cast<Transform*>(r.target)->setLocalScale({lerp(0), lerp(1), lerp(2)});
      break;
    case Kind::PunchPosition:
      static_cast<Transform*>(r.target)->setLocalPosition({punch(0), punch(1), punch(2)});
      break;
    case Kind::PunchRotation:
      static_cast<Transform*>(r.target)->setLocalRotationZ(punch(0));
      break;
    case Kind::PunchScale:
      static_cast<Transform*>(r.target)->setLocalScale({punch(0), punch(1), punch(2)});
      break;
    case Kind::ShakePosition:
      static_cast<Transform*>(r.target)->setLocalPosition({shake(0), shake(1), shake(2)});
      break;
    case Kind::ShakeRotation:
      static_cast<Transform*>(r.target)->setLocalRotationZ(shake(0));
      break;
    case Kind::ShakeScale:
      static_cast<Transform*>(r.target)->setLocalScale({shake(0), shake(1), shake(2)});
      break;
    case Kind::CanvasAlpha:
      static_cast<CanvasGroup*>(r.target)->alpha = lerp(0);
      break;
    case Kind::GraphicAlpha:
      static_cast<Graphic*>(r.target)->color.a = lerp(0);
      break;
    case Kind::GraphicColor:
      static_cast<Graphic*>(r.target)->color = Color{lerp(0), lerp(1), lerp(2), lerp(3)};
      break;
    case Kind::Fill:
      static_cast<Image*>(r.target)->setFillAmount(lerp(0));
      break;
    case Kind::TypeText:
      applyText(r, e);
      break;
    case Kind::Value:
      if (const auto& setter = extras_[r.extra].setter) guarded(setter, lerp(0));
      break;
    case Kind::Delay:
      break;
  }
}

void TweenManager::applyText(TweenRecord& r, float e) {
  // The first n characters of the end text, then what is left of the start
  // text (until the end text is complete, which then stands alone).
  Extra& x = extras_[r.extra];
  // Rounded to the nearest character: 10 units at progress 0.26 show 3.
  const double want = std::round(static_cast<double>(x.toUnits) * std::clamp(e, 0.0f, 1.0f));
  const size_t n = std::min(x.toUnits, static_cast<size_t>(want));
  // Frames that add no character leave the text alone, so the string is rebuilt only when the
  // count changes.
  if (n == x.typedUnits) return;
  x.typedUnits = n;
  std::string& out = static_cast<Text*>(r.target)->text;
  // The complete text is copied by its byte size, because prefixBytes would leave off closing tags
  // after the last character.
  out.assign(x.toText, 0, n >= x.toUnits ? x.toText.size() : prefixBytes(x.toText, n));
  // Typing "Hi!" over "world" shows "Horld" after one character.
  if (n < x.toUnits && n < x.fromUnits) out.append(x.fromText, prefixBytes(x.fromText, n));
}

// --- ending ------------------------------------------------------------------

void TweenManager::kill(const Tween& t, bool complete) {
  TweenTiming* r = find(t.index_, t.generation_);
  if (!r) return;
  if (r->parent != kNone) {
    logDebug("tween: kill/complete on a tween inside a sequence is ignored");
    return;
  }
  // Called from a callback of this very record: step ends it once the render returns. A request to
  // complete is kept even if a plain kill follows.
  if (r->busy) {
    r->killRequested = true;
    r->completeRequested = r->completeRequested || complete;
    return;
  }
  if (complete)
    completeNow(t.index_);
  else
    release(t.index_);
}

// Renders the final state and ends the record, running on-complete last. A record whose target has
// died is released without it.
void TweenManager::completeNow(uint32_t id) {
  TweenTiming& r = at(id);
  if (!r.targetAlive()) {
    release(id);
    return;
  }
  if (r.loops < 0) r.loops = 1;  // endless: complete the cycle that runs
  const double full = span(r) - r.delay;
  // seek stops at a set killRequested, so a request left from the interrupted render would cut
  // this final one short.
  r.killRequested = false;
  r.completeRequested = false;
  // A kill from a callback during this render only sets flags, which no longer matter because the
  // release follows anyway.
  r.busy = true;
  render(id, full, true);
  at(id).busy = false;
  auto fn = takeCompletion(id);
  release(id);
  if (fn) guarded(fn);
}

// Returns a record and all it holds to the free lists without running on-complete. Raising the
// generation makes every handle and running_ entry for it stale.
void TweenManager::release(uint32_t id) {
  TweenTiming& r = at(id);
  if (!r.live) return;
  // A nested record already left the count when it was added to its sequence.
  if (r.parent == kNone) --active_;
  takeCompletion(id);
  r.live = false;
  r.parent = kNone;
  // Wraps to 1, as 0 is the generation of a default-constructed handle.
  r.generation = r.generation + 1 == 0 ? 1 : r.generation + 1;
  r.targetLife.reset();
  r.link.reset();
  if (!isSequence(id)) {
    TweenRecord& t = tweens_[id];
    if (t.extra != kNone) {
      Extra& x = extras_[t.extra];
      x.fromText.clear();  // keeps capacity for the next typed text
      x.toText.clear();
      x.setter = nullptr;
      freeExtras_.push_back(t.extra);
      t.extra = kNone;
    }
    freeTweens_.push_back(id);
    return;
  }
  freeSequences_.push_back(id & ~kSequenceBit);
  seqAt(id).callbacks.clear();
  // Children end with their sequence. They still have a parent at this point, so active_ stays
  // untouched, and nested sequences release their own children in turn.
  for (size_t j = 0; j < seqAt(id).items.size(); ++j) release(seqAt(id).items[j].id);
  seqAt(id).items.clear();
}

// Kills the root tweens living on this object and returns how many matched. Sequences have no
// target of their own and nested tweens are passed over, so a sequence animating the object plays
// on.
int TweenManager::kill(const Object& target, bool complete) {
  int n = 0;
  for (size_t k = 0; k < running_.size(); ++k) {
    const Running e = running_[k];
    const TweenTiming* r = find(e.id, e.generation);
    if (!r || r->parent != kNone || !r->hasTarget) continue;
    const Object* life = r->targetLife.get();
    const auto* comp = dynamic_cast<const Component*>(life);
    // Given a game object, this also matches tweens whose life is one of its components, such as a
    // fade on a Graphic.
    if (life != &target && !(comp && &comp->gameObject() == &target)) continue;
    kill(Tween(this, e.id, e.generation), complete);
    ++n;
  }
  return n;
}

// Compares the target pointer itself, so only tweens made for this Transform match, not fades or
// colors on the same game object.
int TweenManager::kill(const Transform& target, bool complete) {
  int n = 0;
  for (size_t k = 0; k < running_.size(); ++k) {
    const Running e = running_[k];
    // Must come before tweens_ is indexed with the id, since a sequence id carries the pool bit.
    if (isSequence(e.id)) continue;
    const TweenTiming* r = find(e.id, e.generation);
    if (!r || r->parent != kNone || tweens_[e.id].target != &target) continue;
    kill(Tween(this, e.id, e.generation), complete);
    ++n;
  }
  return n;
}

void TweenManager::killAll() {
  for (size_t k = 0; k < running_.size(); ++k) {
    const Running e = running_[k];
    const TweenTiming* r = find(e.id, e.generation);
    // Roots only, as their release takes the nested ones along. No on-complete runs, and a record
    // that is busy ends after its current render.
    if (r && r->parent == kNone) kill(Tween(this, e.id, e.generation), false);
  }
}

}  // namespace engine
