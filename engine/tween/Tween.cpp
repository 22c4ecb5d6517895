/*
 * Forwards handle calls to the manager, which checks index and generation before touching a
 * record. A default handle has no manager, so setters return unchanged and queries give false or
 * zero.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"

namespace engine {

bool Tween::isActive() const {
  if (!mgr_) return false;
  const auto* r = mgr_->find(index_, generation_);
  // A record can outlive its target until the manager next steps it, so being found is not enough.
  return r && r->targetAlive();
}

bool Tween::isNested() const {
  const auto* r = mgr_ ? mgr_->find(index_, generation_) : nullptr;
  return r && r->parent != TweenTiming::kNone;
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
  // For a sequence this is the length built so far, growing as items are added.
  return r ? r->duration : 0.0;
}
double Tween::elapsed() const {
  const auto* r = mgr_ ? mgr_->find(index_, generation_) : nullptr;
  return r ? r->elapsed : 0.0;
}

}  // namespace engine
