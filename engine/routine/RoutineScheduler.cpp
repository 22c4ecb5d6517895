/*
 * Keeps each started routine in a slot and resumes it once its wait is over. Starting runs the
 * coroutine to its first suspension; the awaiters then record in the slot what it waits for, and
 * onFrame scans the slots and resumes those that are due. Each routine finishes through end(),
 * which frees the slot, changes its generation so old handles stop matching, releases the waiters
 * and destroys the frame. Resumed code may start routines and make slots_ grow, so a slot has to
 * be looked up again by index after it.
 */
#include "engine/routine/RoutineScheduler.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/routine/Periodic.h"
#include "engine/routine/PredicateWait.h"
#include "engine/routine/RoutineFramePool.h"
#include "engine/routine/RoutineWait.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
constexpr double kTimeSlack = kRoutineTimeSlack;

void logCurrentException(const char* where) {
  try {
    // Rethrows the exception being handled to learn its type, so this may only be called while one
    // is being handled.
    throw;
  } catch (const std::exception& e) {
    logError("{}: {}", where, e.what());
  } catch (...) {
    logError("{}: unknown exception", where);
  }
}
}  // namespace

// --- Routine and the waits -------------------------------------------------

void Routine::promise_type::unhandled_exception() noexcept {
  // Once this returns, the coroutine goes to its final suspension, where resume() finds it done
  // and frees the slot as for a normal end.
  const std::string owner = scheduler ? scheduler->ownerName(slot) : std::string();
  const std::string where = owner.empty() ? "Routine stopped by an exception" : "Routine of '" + owner + "' stopped by an exception";
  logCurrentException(where.c_str());
}

void* Routine::promise_type::operator new(std::size_t size) { return RoutineFramePool::allocate(size); }
void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept { RoutineFramePool::release(p, size); }

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  // The awaiter is emptied first, or its destructor would destroy a coroutine that the scheduler
  // now owns.
  Handle h = std::exchange(child, {});
  return routine_detail::schedulerOf(parent).startChild(parent.promise().slot, h);
}

// Only records the wait in the routine's slot. True leaves the routine suspended; false lets it go
// straight on, when the routine it wants to wait for is not running.
bool RoutineWait::await_suspend(Routine::Handle h) {
  RoutineScheduler& s = routine_detail::schedulerOf(h);
  const uint32_t slot = h.promise().slot;
  switch (kind) {
    case Kind::NextFrame:
      s.suspendNextFrame(slot);
      return true;
    case Kind::Seconds:
      s.suspendSeconds(slot, seconds, mode);
      return true;
    case Kind::Routine:
      return s.suspendForRoutine(slot, other);
    case Kind::Periodic:
      s.suspendPeriodic(slot, *periodic);
      return true;
  }
  return true;
}

void RoutineWait::await_resume() const noexcept {
  // Runs before co_await returns, so covered() is already up to date for the code that follows.
  if (kind == Kind::Periodic) periodic->resumed();
}

namespace routine_detail {
void waitPredicate(Routine::Handle h, bool (*check)(void*), void* context) {
  schedulerOf(h).suspendPredicate(h.promise().slot, check, context);
}
}  // namespace routine_detail

// --- scheduler -------------------------------------------------------------

RoutineScheduler::RoutineScheduler(Engine& engine) : engine_(engine) {}

RoutineScheduler::~RoutineScheduler() { stopAll(); }

RoutineHandle RoutineScheduler::start(Routine routine, RoutinePhase phase) {
  return startOwned(routine.release(), nullptr, OwnerKind::None, phase);
}

std::string RoutineScheduler::ownerName(uint32_t slot) const {
  if (slot >= slots_.size()) return {};
  const Slot& s = slots_[slot];
  switch (s.ownerKind) {
    case OwnerKind::Behaviour:
      return static_cast<const Behaviour*>(s.owner)->gameObject().name();
    case OwnerKind::Object:
      return static_cast<const GameObject*>(s.owner)->name();
    case OwnerKind::None:
      break;
  }
  return {};
}

RoutineHandle RoutineScheduler::start(Routine routine, Behaviour& owner, RoutinePhase phase) {
  if (!owner.isActiveAndEnabled() || owner.pendingDestroy() || owner.gameObject().pendingDestroy()) {
    logWarn("startRoutine: '{}' is not active and enabled, or is being destroyed; the routine does not run", owner.gameObject().name());
    return {};  // the Routine frees its frame
  }
  return startOwned(routine.release(), &owner, OwnerKind::Behaviour, phase);
}

RoutineHandle RoutineScheduler::start(Routine routine, GameObject& owner, RoutinePhase phase) {
  // Unlike a behaviour, an object need not be active: it is refused only when it is dead or about
  // to be destroyed.
  if (!owner.alive() || owner.pendingDestroy()) {
    logWarn("startRoutine: '{}' is being destroyed; the routine does not run", owner.name());
    return {};
  }
  return startOwned(routine.release(), &owner, OwnerKind::Object, phase);
}

// Reuses the slot freed last. Otherwise the vector grows, which can invalidate every reference to
// a slot.
uint32_t RoutineScheduler::allocateSlot() {
  if (!free_.empty()) {
    const uint32_t i = free_.back();
    free_.pop_back();
    return i;
  }
  slots_.emplace_back();
  return static_cast<uint32_t>(slots_.size() - 1);
}

RoutineHandle RoutineScheduler::startOwned(Routine::Handle coro, Object* owner, OwnerKind kind, RoutinePhase phase) {
  if (!coro) return {};
  const uint32_t i = allocateSlot();
  Slot& s = slots_[i];
  // The generation outlives the reset of the slot, so handles to its earlier routines keep failing
  // to match.
  const uint32_t generation = s.generation;
  s = Slot{};
  s.generation = generation;
  s.coro = coro;
  s.owner = owner;
  s.ownerKind = kind;
  s.phase = phase;
  s.live = true;
  s.frame = engine_.clock().frameCount();
  coro.promise().scheduler = this;
  coro.promise().slot = i;
  ++live_;
  if (uint32_t* n = ownerCounter(s)) ++*n;
  // The handle is taken before the first run. If the routine ends during it, the slot's generation
  // moves on, and the returned handle correctly reads as not running.
  const RoutineHandle h = handleOf(i);
  resume(i);
  return h;
}

uint32_t* RoutineScheduler::ownerCounter(const Slot& s) {
  switch (s.ownerKind) {
    case OwnerKind::Behaviour:
      return &static_cast<Behaviour*>(s.owner)->routineCount_;
    case OwnerKind::Object:
      return &static_cast<GameObject*>(s.owner)->routineCount_;
    case OwnerKind::None:
      break;
  }
  return nullptr;
}

RoutineScheduler::Slot* RoutineScheduler::find(RoutineHandle h) {
  if (!h.valid() || h.index >= slots_.size()) return nullptr;
  Slot& s = slots_[h.index];
  // The generation tells a routine apart from a later one that reuses its index.
  return (s.live && s.generation == h.generation) ? &s : nullptr;
}

const RoutineScheduler::Slot* RoutineScheduler::find(RoutineHandle h) const {
  return const_cast<RoutineScheduler*>(this)->find(h);
}

bool RoutineScheduler::isRunning(RoutineHandle h) const {
  const Slot* s = find(h);
  // A routine asked to stop counts as not running, even while its code is still on the way to its
  // next suspension.
  return s && !s->stopRequested;
}

void RoutineScheduler::resume(uint32_t index) {
  Routine::Handle coro = slots_[index].coro;
  slots_[index].running = true;
  // Cleared so that a None left after the resume shows that no wait of this scheduler was
  // recorded.
  slots_[index].wait = Wait::None;
  coro.resume();  // may start routines: slots_ may move
  Slot& s = slots_[index];
  s.running = false;
  if (coro.done() || s.stopRequested) {
    end(index);
    return;
  }
  if (s.wait == Wait::None) markSuspended(index, Wait::NextFrame);  // a foreign awaitable: poll each frame
}

void RoutineScheduler::markSuspended(uint32_t index, Wait wait) {
  Slot& s = slots_[index];
  s.wait = wait;
  s.frame = engine_.clock().frameCount();
}

void RoutineScheduler::suspendNextFrame(uint32_t slot) { markSuspended(slot, Wait::NextFrame); }

void RoutineScheduler::suspendSeconds(uint32_t slot, double seconds, TimeMode mode) {
  if (!(seconds > 0)) seconds = 0;  // negative and NaN: the next frame
  markSuspended(slot, Wait::Seconds);
  Slot& s = slots_[slot];
  s.mode = mode;
  const Clock& c = engine_.clock();
  // The due time is absolute: one second requested at time 10 is due at 11.
  s.due = (mode == TimeMode::Real ? c.unscaledTime() : c.time()) + seconds;
}

void RoutineScheduler::suspendPeriodic(uint32_t slot, Periodic& periodic) {
  if (!(periodic.period() > 0)) {  // zero, negative and NaN: every frame
    markSuspended(slot, Wait::NextFrame);
    return;
  }
  markSuspended(slot, Wait::Seconds);
  Slot& s = slots_[slot];
  s.mode = periodic.mode();
  // Uses the same wait as suspendSeconds, but the due time comes from the Periodic's grid and not
  // from the current time.
  s.due = periodic.dueFrom(engine_.clock());
}

void RoutineScheduler::suspendPredicate(uint32_t slot, bool (*check)(void*), void* context) {
  markSuspended(slot, Wait::Predicate);
  slots_[slot].check = check;
  // The context is the awaiter inside the suspended coroutine's frame, so it lives as long as the
  // wait does.
  slots_[slot].checkContext = context;
}

bool RoutineScheduler::suspendForRoutine(uint32_t slot, RoutineHandle other) {
  Slot* o = find(other);
  // A routine that has ended, is stopping or is the caller itself is not waited for; waiting for
  // itself would never end.
  if (!o || o->stopRequested || other.index == slot) return false;
  addWaiter(other.index, slot);
  markSuspended(slot, Wait::Routine);
  slots_[slot].awaited = other;
  slots_[slot].awaitedIsChild = false;
  return true;
}

bool RoutineScheduler::startChild(uint32_t parentSlot, Routine::Handle child) {
  const Slot& p = slots_[parentSlot];
  // A child takes over its parent's owner and phase. Starting it may move slots_, so p must not be
  // used after this line.
  const RoutineHandle h = startOwned(child, p.owner, p.ownerKind, p.phase);
  Slot* c = find(h);
  if (!c) return false;  // ended before its first wait
  if (slots_[parentSlot].stopRequested) {
    // The child stopped its own parent; it goes with it.
    stopIndex(h.index);
    return false;
  }
  addWaiter(h.index, parentSlot);
  markSuspended(parentSlot, Wait::Routine);
  slots_[parentSlot].awaited = h;
  // This flag makes end() stop the child along with its parent. A routine awaited through a handle
  // is left running.
  slots_[parentSlot].awaitedIsChild = true;
  return true;
}

void RoutineScheduler::stop(RoutineHandle h) {
  if (find(h)) stopIndex(h.index);
}

void RoutineScheduler::stopIndex(uint32_t index) {
  Slot& s = slots_[index];
  if (!s.live) return;
  // A coroutine may only be destroyed while suspended, so a running one is just marked, and
  // resume() ends it when control comes back.
  if (s.running) {
    s.stopRequested = true;  // ends at its next suspension
    return;
  }
  end(index);
}

// The waiters form a linked list through the slots, newest first. One link per slot is enough
// because a routine waits for one thing at a time.
void RoutineScheduler::addWaiter(uint32_t awaitedIndex, uint32_t waiter) {
  slots_[waiter].nextWaiter = slots_[awaitedIndex].firstWaiter;
  slots_[awaitedIndex].firstWaiter = waiter;
}

void RoutineScheduler::removeWaiter(RoutineHandle awaited, uint32_t waiter) {
  Slot* a = find(awaited);
  if (!a) return;
  // link points at the index that leads to the current entry, so the first waiter and a later one
  // are unlinked in the same way.
  for (uint32_t* link = &a->firstWaiter; *link != kNoSlot; link = &slots_[*link].nextWaiter)
    if (*link == waiter) {
      *link = slots_[waiter].nextWaiter;
      return;
    }
}

void RoutineScheduler::end(uint32_t index) {
  Slot& s = slots_[index];
  if (!s.live) return;
  // All that is needed later is copied out first, because the slot is cleared before the frame is
  // destroyed.
  const Routine::Handle coro = s.coro;
  const RoutineHandle child = (s.wait == Wait::Routine && s.awaitedIsChild) ? s.awaited : RoutineHandle{};
  const RoutineHandle awaited = s.wait == Wait::Routine ? s.awaited : RoutineHandle{};
  uint32_t waiter = s.firstWaiter;
  if (awaited) removeWaiter(awaited, index);  // before the slot (and its link) is cleared
  if (uint32_t* n = ownerCounter(s)) --*n;
  // When the counter wraps it skips 0, which marks a handle that names nothing.
  const uint32_t generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
  s = Slot{};
  s.generation = generation;
  --live_;
  // From here the index may be reused, even by a routine started from a destructor below, so the
  // rest works on the local copies.
  free_.push_back(index);
  // Release the waiters before any destructor runs, so none of them is lost.
  while (waiter != kNoSlot) {
    Slot& w = slots_[waiter];
    // The next index must be read before the link is cleared.
    const uint32_t next = w.nextWaiter;
    w.nextWaiter = kNoSlot;
    if (w.live && w.wait == Wait::Routine && w.awaited.index == index) {
      w.wait = Wait::Ready;
      w.awaited = {};
      w.awaitedIsChild = false;
      // Tells runPhase to scan again, so that waiters in slots already passed do not lose a frame.
      released_ = true;
    }
    waiter = next;
  }
  // Destroying the frame runs its locals' destructors, which may start or stop routines.
  if (coro) coro.destroy();
  // The child is stopped through its handle, so nothing happens if it has ended meanwhile. This
  // slot has left its waiter list by now, so ending it cannot release a new user of the slot.
  if (child) stop(child);
}

void RoutineScheduler::stopOwnedBy(const Object* owner) {
  // Goes by index and reads the size each time, since the destructors of a stopped routine may
  // start others and grow slots_.
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].live && slots_[i].owner == owner) stopIndex(static_cast<uint32_t>(i));
}

void RoutineScheduler::stopAllOf(const Behaviour& owner) {
  // The owner's count avoids scanning all the slots when it has no routines.
  if (owner.routineCount_ > 0) stopOwnedBy(&owner);
}

void RoutineScheduler::stopAllOf(const GameObject& owner) {
  if (owner.routineCount_ > 0) stopOwnedBy(&owner);
}

void RoutineScheduler::stopAll() {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].live) stopIndex(static_cast<uint32_t>(i));
}

// Stops only the routines owned by this behaviour; those owned by its game object go on.
void RoutineScheduler::onBehaviourDisabled(Behaviour& b) { stopAllOf(b); }
void RoutineScheduler::onBehaviourDestroyed(Behaviour& b) { stopAllOf(b); }
void RoutineScheduler::onObjectDestroyed(GameObject& go) { stopAllOf(go); }

bool RoutineScheduler::due(uint32_t index) {
  Slot& s = slots_[index];
  const Clock& c = engine_.clock();
  // Tested before the frame check, so a released waiter can go on in the frame in which the
  // awaited routine ended.
  if (s.wait == Wait::Ready) return true;
  if (c.frameCount() <= s.frame) return false;  // never in the frame that started the wait
  switch (s.wait) {
    case Wait::None:
    case Wait::NextFrame:
      return true;
    case Wait::Seconds:
      // The slack lets a time that falls short by a rounding error still count as reached.
      return (s.mode == TimeMode::Real ? c.unscaledTime() : c.time()) + kTimeSlack >= s.due;
    case Wait::Predicate:
      try {
        return s.check(s.checkContext);
      } catch (...) {
        logCurrentException("Routine stopped: its wait condition threw");
        // The routine is suspended here, so it ends at once and its slot is free; false keeps the
        // caller from resuming it.
        stopIndex(index);
        return false;
      }
    // Such a wait does not come due by itself: end() of the awaited routine turns it into Ready.
    case Wait::Routine:
    case Wait::Ready:
      break;
  }
  return false;
}

void RoutineScheduler::runPhase(RoutinePhase phase) {
  // Routines started during the pass have run already and wait for a later frame.
  released_ = false;
  for (size_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    if (!s.live || s.running || s.phase != phase) continue;
    if (due(static_cast<uint32_t>(i))) resume(static_cast<uint32_t>(i));
  }
  // A routine that ended during the pass lets its waiters go on in the same frame.
  while (released_) {
    // Cleared before the scan so that a routine ending within it asks for another. If A waits for
    // B and B for C, the end of C lets B finish and then A, all in one frame when they share the
    // phase.
    released_ = false;
    for (size_t i = 0; i < slots_.size(); ++i) {
      const Slot& s = slots_[i];
      if (s.live && !s.running && s.phase == phase && s.wait == Wait::Ready) resume(static_cast<uint32_t>(i));
    }
  }
}

void RoutineScheduler::onFrame(FramePhase phase) {
  if (live_ == 0) return;
  if (phase == FramePhase::AfterUpdate)
    runPhase(RoutinePhase::Update);
  else if (phase == FramePhase::AfterLateUpdate)
    runPhase(RoutinePhase::LateUpdate);
}

}  // namespace engine
