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

size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xe) return 3;
  if ((lead >> 3) == 0x1e) return 4;
  return 1;  // a stray continuation byte counts on its own
}

// Where a rich-text tag starting at i ends (one past '>'), or i when there is none.
size_t tagEnd(const std::string& s, size_t i) {
  if (s[i] != '<') return i;
  const size_t close = s.find('>', i);
  return close == std::string::npos ? i : close + 1;
}

// Visible characters: code points, with rich-text tags counting as none.
size_t visibleUnits(const std::string& s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size();) {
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
  while (i < s.size() && seen < n) {
    if (const size_t e = tagEnd(s, i); e != i) {
      i = e;
      continue;
    }
    i += utf8Length(static_cast<unsigned char>(s[i]));
    ++seen;
  }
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

double sanitized(double seconds) { return seconds > 0 && std::isfinite(seconds) ? seconds : 0.0; }

}  // namespace

// --- handles ---------------------------------------------------------------

bool Tween::isActive() const {
  if (!mgr_) return false;
  const auto* r = mgr_->find(index_, generation_);
  return r && mgr_->targetAlive(*r);
}

bool Tween::isNested() const {
  const auto* r = mgr_ ? mgr_->find(index_, generation_) : nullptr;
  return r && r->parent != TweenManager::kNone;
}

Tween& Tween::setEase(Ease ease, float overshoot) {
  if (mgr_) mgr_->setEase(*this, ease, overshoot);
  return *this;
}
Tween& Tween::setDelay(double seconds) {
  if (mgr_) mgr_->setDelay(*this, seconds);
  return *this;
}
Tween& Tween::setLoops(int loops, LoopType type) {
  if (mgr_) mgr_->setLoops(*this, loops, type);
  return *this;
}
Tween& Tween::setTimeMode(TimeMode mode) {
  if (mgr_) mgr_->setTimeMode(*this, mode);
  return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
  if (mgr_) mgr_->setOnComplete(*this, std::move(fn));
  return *this;
}
Tween& Tween::setLink(const Object& owner) {
  if (mgr_) mgr_->setLink(*this, owner);
  return *this;
}
void Tween::kill(bool complete) {
  if (mgr_) mgr_->kill(*this, complete);
}
void Tween::complete() { kill(true); }

double Tween::duration() const {
  const auto* r = mgr_ ? mgr_->find(index_, generation_) : nullptr;
  return r ? mgr_->cycleLength(*r) : 0.0;
}
double Tween::elapsed() const {
  const auto* r = mgr_ ? mgr_->find(index_, generation_) : nullptr;
  return r ? r->elapsed : 0.0;
}

Sequence& Sequence::append(Tween t) {
  if (auto* r = mgr_ ? mgr_->find(index_, generation_) : nullptr) {
    const double start = r->duration;
    if (mgr_->nest(index_, t, start)) mgr_->records_[index_].lastStart = start;
  }
  return *this;
}
Sequence& Sequence::join(Tween t) {
  if (auto* r = mgr_ ? mgr_->find(index_, generation_) : nullptr) mgr_->nest(index_, t, r->lastStart);
  return *this;
}
Sequence& Sequence::insert(double atSeconds, Tween t) {
  if (mgr_ && mgr_->find(index_, generation_)) mgr_->nest(index_, t, sanitized(atSeconds));
  return *this;
}
Sequence& Sequence::appendInterval(double seconds) {
  auto* r = mgr_ ? mgr_->find(index_, generation_) : nullptr;
  if (!r) return *this;
  if (r->stepped) {
    logWarn("sequence: intervals cannot be added once the sequence has started");
    return *this;
  }
  r->duration += sanitized(seconds);
  return *this;
}
Sequence& Sequence::appendCallback(std::function<void()> fn) {
  if (auto* r = mgr_ ? mgr_->find(index_, generation_) : nullptr) return insertCallback(r->duration, std::move(fn));
  return *this;
}
Sequence& Sequence::insertCallback(double atSeconds, std::function<void()> fn) {
  auto* r = mgr_ ? mgr_->find(index_, generation_) : nullptr;
  if (!r || !fn) return *this;
  if (r->stepped) {
    logWarn("sequence: callbacks cannot be added once the sequence has started");
    return *this;
  }
  const double at = sanitized(atSeconds);
  auto pos = std::upper_bound(r->callbacks.begin(), r->callbacks.end(), at,
                              [](double a, const TweenManager::Callback& c) { return a < c.at; });
  r->callbacks.insert(pos, TweenManager::Callback{at, std::move(fn)});
  r->duration = std::max(r->duration, at);
  return *this;
}

// --- creation ----------------------------------------------------------------

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
  lastGameTime_ = engine.clock().time();
  lastRealTime_ = engine.clock().unscaledTime();
}

TweenManager::~TweenManager() = default;

uint32_t TweenManager::create(Kind kind, void* target, const Object* life, double duration) {
  uint32_t i;
  if (!free_.empty()) {
    i = free_.back();
    free_.pop_back();
  } else {
    records_.emplace_back();
    i = static_cast<uint32_t>(records_.size() - 1);
  }
  Record& r = records_[i];
  // Keep the buffers' capacity for the next user of the slot.
  auto items = std::move(r.items);
  auto callbacks = std::move(r.callbacks);
  auto fromText = std::move(r.fromText);
  auto toText = std::move(r.toText);
  items.clear();
  callbacks.clear();
  fromText.clear();
  toText.clear();
  const uint32_t generation = r.generation;
  r = Record{};
  r.generation = generation;
  r.items = std::move(items);
  r.callbacks = std::move(callbacks);
  r.fromText = std::move(fromText);
  r.toText = std::move(toText);
  r.live = true;
  r.kind = kind;
  r.target = target;
  if (life) {
    r.targetLife = WeakRef<Object>(const_cast<Object*>(life));
    r.hasTarget = true;
  }
  r.duration = sanitized(duration);
  if (kind == Kind::Sequence) r.ease = Ease::Linear;
  r.createdFrame = engine_.clock().frameCount();
  ++active_;
  return i;
}

Tween TweenManager::move(Transform& t, Vec3 to, double duration) {
  const uint32_t i = create(Kind::Position, &t, &t.gameObject(), duration);
  std::copy_n(&to.x, 3, records_[i].to);
  return handle(i);
}

Tween TweenManager::localMove(Transform& t, Vec3 to, double duration) {
  const uint32_t i = create(Kind::LocalPosition, &t, &t.gameObject(), duration);
  std::copy_n(&to.x, 3, records_[i].to);
  return handle(i);
}

Tween TweenManager::rotate(Transform& t, float degrees, double duration, RotateMode mode) {
  const uint32_t i = create(Kind::Rotation, &t, &t.gameObject(), duration);
  records_[i].to[0] = degrees;
  records_[i].rotateMode = mode;
  return handle(i);
}

Tween TweenManager::localRotate(Transform& t, float degrees, double duration, RotateMode mode) {
  const uint32_t i = create(Kind::LocalRotation, &t, &t.gameObject(), duration);
  records_[i].to[0] = degrees;
  records_[i].rotateMode = mode;
  return handle(i);
}

Tween TweenManager::kick(Kind kind, Transform& t, Vec3 amount, double duration, int vibrato) {
  const uint32_t i = create(kind, &t, &t.gameObject(), duration);
  Record& r = records_[i];
  std::copy_n(&amount.x, 3, r.to);
  r.vibrato = std::max(vibrato, 1);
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
  std::copy_n(&to.x, 3, records_[i].to);
  return handle(i);
}

Tween TweenManager::fade(CanvasGroup& g, float alpha, double duration) {
  const uint32_t i = create(Kind::CanvasAlpha, &g, &g, duration);
  records_[i].to[0] = alpha;
  return handle(i);
}

Tween TweenManager::fade(Graphic& g, float alpha, double duration) {
  const uint32_t i = create(Kind::GraphicAlpha, &g, &g, duration);
  records_[i].to[0] = alpha;
  return handle(i);
}

Tween TweenManager::color(Graphic& g, Color to, double duration) {
  const uint32_t i = create(Kind::GraphicColor, &g, &g, duration);
  Record& r = records_[i];
  r.to[0] = to.r;
  r.to[1] = to.g;
  r.to[2] = to.b;
  r.to[3] = to.a;
  return handle(i);
}

Tween TweenManager::fill(Image& image, float amount, double duration) {
  const uint32_t i = create(Kind::Fill, &image, &image, duration);
  records_[i].to[0] = amount;
  return handle(i);
}

Tween TweenManager::typeText(Text& text, std::string to, double duration) {
  const uint32_t i = create(Kind::TypeText, &text, &text, duration);
  Record& r = records_[i];
  r.toText = std::move(to);
  r.toUnits = visibleUnits(r.toText);
  return handle(i);
}

Tween TweenManager::value(float from, float to, double duration, std::function<void(float)> setter,
                          const Object* owner) {
  const uint32_t i = create(Kind::Value, nullptr, owner, duration);
  Record& r = records_[i];
  r.from[0] = from;
  r.to[0] = to;
  r.setter = std::move(setter);
  return handle(i);
}

Tween TweenManager::delayedCall(double seconds, std::function<void()> fn, TimeMode mode) {
  const uint32_t i = create(Kind::Delay, nullptr, nullptr, seconds);
  records_[i].onComplete = std::move(fn);
  records_[i].mode = mode;
  records_[i].ease = Ease::Linear;
  return handle(i);
}

Sequence TweenManager::sequence() {
  const uint32_t i = create(Kind::Sequence, nullptr, nullptr, 0);
  return Sequence(this, i, records_[i].generation);
}

// --- lookup and settings -----------------------------------------------------

TweenManager::Record* TweenManager::find(uint32_t index, uint32_t generation) {
  if (index >= records_.size()) return nullptr;
  Record& r = records_[index];
  return (r.live && r.generation == generation) ? &r : nullptr;
}

const TweenManager::Record* TweenManager::find(uint32_t index, uint32_t generation) const {
  return const_cast<TweenManager*>(this)->find(index, generation);
}

bool TweenManager::targetAlive(const Record& r) const {
  return (!r.hasTarget || r.targetLife) && (!r.hasLink || r.link);
}

void TweenManager::setEase(const Tween& t, Ease e, float overshoot) {
  if (Record* r = find(t.index_, t.generation_)) {
    r->ease = e;
    r->overshoot = overshoot;
  }
}

void TweenManager::setDelay(const Tween& t, double s) {
  Record* r = find(t.index_, t.generation_);
  if (!r) return;
  if (r->parent != kNone) {
    logWarn("tween: the delay of a tween inside a sequence is fixed once it is added");
    return;
  }
  r->delay = sanitized(s);
}

void TweenManager::setLoops(const Tween& t, int loops, LoopType type) {
  Record* r = find(t.index_, t.generation_);
  if (!r) return;
  if (r->parent != kNone) {
    logWarn("tween: the loops of a tween inside a sequence are fixed once it is added");
    return;
  }
  r->loops = loops < 0 ? -1 : std::max(loops, 1);
  r->loopType = type;
}

void TweenManager::setTimeMode(const Tween& t, TimeMode m) {
  if (Record* r = find(t.index_, t.generation_)) r->mode = m;
}

void TweenManager::setOnComplete(const Tween& t, std::function<void()> fn) {
  if (Record* r = find(t.index_, t.generation_)) r->onComplete = std::move(fn);
}

void TweenManager::setLink(const Tween& t, const Object& o) {
  if (Record* r = find(t.index_, t.generation_)) {
    r->link = WeakRef<Object>(const_cast<Object*>(&o));
    r->hasLink = true;
  }
}

bool TweenManager::nest(uint32_t seq, Tween t, double start) {
  if (t.mgr_ != this) {
    logWarn("sequence: the tween belongs to another engine or to nothing");
    return false;
  }
  Record* child = find(t.index_, t.generation_);
  if (!child) return false;
  if (records_[seq].stepped) {
    logWarn("sequence: tweens cannot be added once the sequence has started");
    return false;
  }
  if (child->parent != kNone || child->stepped || t.index_ == seq) {
    logWarn("sequence: only a fresh tween that is in no sequence can be added");
    return false;
  }
  for (uint32_t p = records_[seq].parent; p != kNone; p = records_[p].parent)
    if (p == t.index_) {
      logWarn("sequence: a sequence cannot contain itself");
      return false;
    }
  child->parent = seq;
  --active_;
  const double childSpan = span(*child);
  Record& s = records_[seq];
  auto pos = std::upper_bound(s.items.begin(), s.items.end(), start, [](double a, const Item& it) { return a < it.start; });
  s.items.insert(pos, Item{t.index_, start});
  s.duration = std::max(s.duration, start + childSpan);
  return true;
}

double TweenManager::cycleLength(const Record& r) const { return r.duration; }

double TweenManager::span(const Record& r) const {
  const double len = cycleLength(r);
  return r.delay + (r.loops < 0 ? len : len * r.loops);
}

// --- stepping ----------------------------------------------------------------

void TweenManager::onFrame(FramePhase phase) {
  if (phase != FramePhase::AfterRoutines) return;
  const Clock& c = engine_.clock();
  // Deltas from the clock's double totals, so runs do not drift by float rounding.
  const double game = c.time() - lastGameTime_;
  const double real = c.unscaledTime() - lastRealTime_;
  lastGameTime_ = c.time();
  lastRealTime_ = c.unscaledTime();
  if (active_ == 0) return;
  const uint64_t frame = c.frameCount();
  for (size_t i = 0; i < records_.size(); ++i) {
    const Record& r = records_[i];
    if (!r.live || r.parent != kNone || r.busy || r.createdFrame >= frame) continue;
    step(static_cast<uint32_t>(i), r.mode == TimeMode::Real ? real : game);
  }
}

void TweenManager::step(uint32_t i, double dt) {
  {
    Record& r = records_[i];
    if (!targetAlive(r)) {
      release(i);  // the target died: no on-complete
      return;
    }
    r.stepped = true;
    r.elapsed += dt;
  }
  const Record& r = records_[i];
  const double p = r.elapsed - r.delay;
  if (p < 0) return;
  const double full = r.loops < 0 ? std::numeric_limits<double>::infinity() : span(r) - r.delay;
  double pos = p;
  bool done = false;
  if (pos + kSlack >= full) {
    pos = full;
    done = true;
  }
  records_[i].busy = true;
  render(i, pos, true);
  Record& after = records_[i];  // callbacks may have added records
  after.busy = false;
  if (after.completeRequested) {
    completeNow(i);
  } else if (after.killRequested) {
    release(i);
  } else if (done) {
    auto fn = std::move(after.onComplete);
    release(i);
    if (fn) guarded(fn);
  }
}

void TweenManager::render(uint32_t i, double p, bool fire) {
  if (!targetAlive(records_[i])) return;  // a dead target inside a sequence is skipped
  if (p < 0) {
    if (records_[i].started) rewind(i);
    return;
  }
  if (!records_[i].started) {
    capture(records_[i]);
    records_[i].started = true;
  }
  const Record& r = records_[i];
  const double len = cycleLength(r);
  int64_t k = 0;
  double lt = len;
  if (len > 0) {
    k = static_cast<int64_t>(std::floor(p / len));
    lt = p - static_cast<double>(k) * len;
    if (r.loops >= 0 && k >= r.loops) {
      k = r.loops - 1;
      lt = len;
    }
  } else if (r.loops > 0) {
    k = r.loops - 1;
  }
  const bool backward = r.loopType == LoopType::Yoyo && (k % 2 != 0);
  double x = len > 0 ? lt / len : 1.0;
  if (backward) x = 1.0 - x;
  const float eased = evaluateEase(r.ease, static_cast<float>(x), r.overshoot);

  if (r.kind != Kind::Sequence) {
    apply(records_[i], eased);
    return;
  }
  const double local = len * eased;
  if (k < records_[i].cycle) {
    // Played backwards into an earlier cycle (a yoyo parent): rebuild the state quietly.
    records_[i].cycle = k;
    rewind(i);
    seek(i, local, false);
    return;
  }
  for (int guard = 0; records_[i].cycle < k && guard < 64; ++guard) {
    // Finish the cycle that ends, then begin the next.
    const Record& s = records_[i];
    const bool wasBackward = s.loopType == LoopType::Yoyo && (s.cycle % 2 != 0);
    seek(i, wasBackward ? 0.0 : len, fire);
    if (records_[i].killRequested) return;
    ++records_[i].cycle;
    if (records_[i].loopType == LoopType::Restart) rewind(i);
  }
  records_[i].cycle = k;
  seek(i, local, fire);
}

void TweenManager::rewind(uint32_t i) {
  if (records_[i].kind != Kind::Sequence) {
    if (records_[i].started) apply(records_[i], 0.0f);
    return;
  }
  for (size_t j = records_[i].items.size(); j-- > 0;) {
    Item& it = records_[i].items[j];
    if (it.state == ItemState::Before) continue;
    it.state = ItemState::Before;
    const uint32_t child = it.index;
    render(child, -1.0, false);
  }
  records_[i].cursor = -1;
}

void TweenManager::seek(uint32_t seq, double t, bool fire) {
  const double prev = records_[seq].cursor;
  if (t == prev) return;
  const bool forward = t > prev;
  if (!forward) {
    for (size_t j = records_[seq].items.size(); j-- > 0;) {
      const Item it = records_[seq].items[j];
      if (t - it.start >= 0 || it.state == ItemState::Before) continue;
      records_[seq].items[j].state = ItemState::Before;
      render(it.index, -1.0, false);
    }
  }
  // Callbacks run in timeline order with the tweens: one placed where a tween
  // starts runs before that tween takes its start values.
  size_t cb = 0;
  auto fireUpTo = [&](double limit) {
    for (; cb < records_[seq].callbacks.size() && records_[seq].callbacks[cb].at <= limit; ++cb) {
      const double at = records_[seq].callbacks[cb].at;
      const bool hit = forward ? (prev < at && at <= t) : (t <= at && at < prev);
      if (!hit) continue;
      auto fn = records_[seq].callbacks[cb].fn;  // the callback may add records
      guarded(fn);
      if (records_[seq].killRequested) return false;
    }
    return true;
  };
  for (size_t j = 0; j < records_[seq].items.size(); ++j) {
    const Item it = records_[seq].items[j];
    if (fire && !fireUpTo(it.start)) return;
    const double local = t - it.start;
    if (local < 0) continue;
    const Record& child = records_[it.index];
    const double childSpan = span(child);
    const ItemState next = local + kSlack >= childSpan ? ItemState::After : ItemState::Inside;
    if (next == ItemState::After && it.state == ItemState::After) continue;
    render(it.index, std::min(local, childSpan) - child.delay, fire);
    records_[seq].items[j].state = next;
    if (fire && forward && next == ItemState::After) {
      if (auto fn = records_[it.index].onComplete) {
        guarded(fn);
        if (records_[seq].killRequested) return;
      }
    }
  }
  if (fire && !fireUpTo(std::numeric_limits<double>::infinity())) return;
  records_[seq].cursor = t;
}

void TweenManager::capture(Record& r) {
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
      r.fromText = static_cast<Text*>(r.target)->text;
      r.fromUnits = visibleUnits(r.fromText);
      r.typedUnits = static_cast<size_t>(-1);
      break;
    case Kind::Value:
    case Kind::Delay:
    case Kind::Sequence:
      break;
  }
}

void TweenManager::apply(Record& r, float e) {
  auto lerp = [&](int k) { return r.from[k] + (r.to[k] - r.from[k]) * e; };
  // Punch: along the vector and back, dying away. Shake: each axis wobbles at
  // its own pace, so the motion is not a straight line. Both are 0 at the
  // start and at the end.
  constexpr float kPi = 3.14159265358979f;
  const float decay = 1.0f - std::clamp(e, 0.0f, 1.0f);
  const float phase = kPi * static_cast<float>(r.vibrato) * e;
  auto punch = [&](int k) { return r.from[k] + r.to[k] * std::sin(phase) * decay; };
  auto shake = [&](int k) {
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
      if (r.setter) guarded(r.setter, lerp(0));
      break;
    case Kind::Delay:
    case Kind::Sequence:
      break;
  }
}

void TweenManager::applyText(Record& r, float e) {
  // The first n characters of the end text, then what is left of the start
  // text (until the end text is complete, which then stands alone).
  const double want = std::round(static_cast<double>(r.toUnits) * std::clamp(e, 0.0f, 1.0f));
  const size_t n = std::min(r.toUnits, static_cast<size_t>(want));
  if (n == r.typedUnits) return;
  r.typedUnits = n;
  std::string& out = static_cast<Text*>(r.target)->text;
  out.assign(r.toText, 0, n >= r.toUnits ? r.toText.size() : prefixBytes(r.toText, n));
  if (n < r.toUnits && n < r.fromUnits) out.append(r.fromText, prefixBytes(r.fromText, n));
}

// --- ending ------------------------------------------------------------------

void TweenManager::kill(const Tween& t, bool complete) {
  Record* r = find(t.index_, t.generation_);
  if (!r) return;
  if (r->parent != kNone) {
    logDebug("tween: kill/complete on a tween inside a sequence is ignored");
    return;
  }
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

void TweenManager::completeNow(uint32_t i) {
  Record& r = records_[i];
  if (!targetAlive(r)) {
    release(i);
    return;
  }
  if (r.loops < 0) r.loops = 1;  // endless: complete the cycle that runs
  const double full = span(r) - r.delay;
  r.killRequested = false;
  r.completeRequested = false;
  r.busy = true;
  render(i, full, true);
  Record& after = records_[i];
  after.busy = false;
  auto fn = std::move(after.onComplete);
  release(i);
  if (fn) guarded(fn);
}

void TweenManager::release(uint32_t i) {
  Record& r = records_[i];
  if (!r.live) return;
  if (r.parent == kNone) --active_;
  r.live = false;
  r.parent = kNone;
  r.generation = r.generation + 1 == 0 ? 1 : r.generation + 1;
  r.setter = nullptr;
  r.onComplete = nullptr;
  r.callbacks.clear();
  r.targetLife.reset();
  r.link.reset();
  free_.push_back(i);
  for (size_t j = 0; j < records_[i].items.size(); ++j) release(records_[i].items[j].index);
  records_[i].items.clear();
}

int TweenManager::kill(const Object& target, bool complete) {
  int n = 0;
  for (size_t i = 0; i < records_.size(); ++i) {
    const Record& r = records_[i];
    if (!r.live || r.parent != kNone || !r.hasTarget) continue;
    const Object* life = r.targetLife.get();
    const auto* comp = dynamic_cast<const Component*>(life);
    if (life != &target && !(comp && &comp->gameObject() == &target)) continue;
    kill(Tween(this, static_cast<uint32_t>(i), r.generation), complete);
    ++n;
  }
  return n;
}

int TweenManager::kill(const Transform& target, bool complete) {
  int n = 0;
  for (size_t i = 0; i < records_.size(); ++i) {
    const Record& r = records_[i];
    if (!r.live || r.parent != kNone || r.target != &target) continue;
    kill(Tween(this, static_cast<uint32_t>(i), r.generation), complete);
    ++n;
  }
  return n;
}

void TweenManager::killAll() {
  for (size_t i = 0; i < records_.size(); ++i) {
    const Record& r = records_[i];
    if (r.live && r.parent == kNone) kill(Tween(this, static_cast<uint32_t>(i), r.generation), false);
  }
}

}  // namespace engine
