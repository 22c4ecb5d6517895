/*
 * Builds a sequence's timeline through its handle. Each call looks the record up by id and
 * generation and does nothing when it has ended; tweens go through TweenManager::nest, while
 * intervals and callbacks change the record directly. Building must be finished before the first
 * step.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Logger.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

double sanitized(double seconds) { return seconds > 0 && std::isfinite(seconds) ? seconds : 0.0; }

}  // namespace

Sequence& Sequence::append(Tween t) {
  if (auto* r = mgr_ ? mgr_->findSequence(index_, generation_) : nullptr) {
    const double start = r->duration;
    // lastStart moves only when nest accepts the tween, so a refused append does not change where
    // join places the next one.
    if (mgr_->nest(index_, t, start)) mgr_->seqAt(index_).lastStart = start;
  }
  return *this;
}
Sequence& Sequence::join(Tween t) {
  if (auto* r = mgr_ ? mgr_->findSequence(index_, generation_) : nullptr) mgr_->nest(index_, t, r->lastStart);
  return *this;
}
Sequence& Sequence::insert(double atSeconds, Tween t) {
  if (mgr_ && mgr_->findSequence(index_, generation_)) mgr_->nest(index_, t, sanitized(atSeconds));
  return *this;
}
Sequence& Sequence::appendInterval(double seconds) {
  auto* r = mgr_ ? mgr_->findSequence(index_, generation_) : nullptr;
  if (!r) return *this;
  if (r->stepped) {
    logWarn("sequence: intervals cannot be added once the sequence has started");
    return *this;
  }
  // Only the length grows; the next append starts there.
  r->duration += sanitized(seconds);
  return *this;
}
Sequence& Sequence::appendCallback(std::function<void()> fn) {
  if (auto* r = mgr_ ? mgr_->findSequence(index_, generation_) : nullptr)
    return insertCallback(r->duration, std::move(fn));
  return *this;
}
Sequence& Sequence::insertCallback(double atSeconds, std::function<void()> fn) {
  auto* r = mgr_ ? mgr_->findSequence(index_, generation_) : nullptr;
  if (!r || !fn) return *this;
  if (r->stepped) {
    logWarn("sequence: callbacks cannot be added once the sequence has started");
    return *this;
  }
  const double at = sanitized(atSeconds);
  // upper_bound puts a callback after those with the same time, so equal times run in the order
  // they were added.
  auto pos = std::upper_bound(r->callbacks.begin(), r->callbacks.end(), at,
                              [](double a, const SequenceRecord::Callback& c) { return a < c.at; });
  r->callbacks.insert(pos, SequenceRecord::Callback{at, std::move(fn)});
  r->duration = std::max(r->duration, at);
  return *this;
}

}  // namespace engine
