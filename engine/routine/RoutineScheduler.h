#pragma once
// Runs every routine of one engine. A started routine runs at once up to its
// first suspension; from then on the scheduler resumes it in its phase of the
// frame (after all Updates, or after all LateUpdates) once its wait is over.
// Routines resume in a fixed, repeatable order, so a run under the fixed-step
// driver is deterministic.
//
// Owners: a routine owned by a Behaviour is stopped when the behaviour is
// disabled or destroyed (including its object being deactivated); one owned
// by a GameObject is stopped when the object is destroyed; an unowned one runs
// until it ends or is stopped by handle. Starting on a behaviour that is not
// active and enabled, or whose object is being destroyed, does nothing and
// returns an empty handle. An exception thrown by a routine is logged with
// its owner's name and ends that routine only.
//
// A routine that ends (or is stopped) releases the routines waiting for it
// (a parent waiting for its child included) in the same frame when their
// phase is running or still to come, otherwise in the next.
// Stopping a routine from inside itself takes effect at its next suspension.
// Steady-state frames allocate nothing: slots are reused and the waits live in
// the routines' own frames.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutinePhase.h"
#include "engine/time/TimeMode.h"

namespace engine {

class Engine;
class Object;
class Periodic;

class RoutineScheduler final : public EngineSubsystem {
 public:
  explicit RoutineScheduler(Engine& engine);
  ~RoutineScheduler() override;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle start(Routine routine, RoutinePhase phase = RoutinePhase::Update);
  RoutineHandle start(Routine routine, Behaviour& owner, RoutinePhase phase = RoutinePhase::Update);
  RoutineHandle start(Routine routine, GameObject& owner, RoutinePhase phase = RoutinePhase::Update);

  // Ends the routine without running any more of it; no-op for an ended handle.
  void stop(RoutineHandle h);
  void stopAllOf(const Behaviour& owner);
  void stopAllOf(const GameObject& owner);
  void stopAll();

  // False once the routine has ended or been stopped.
  bool isRunning(RoutineHandle h) const;
  size_t runningCount() const { return live_; }

  void onFrame(FramePhase phase) override;
  FrameSlot frameSlot() const override { return FrameSlot::Routines; }
  void onBehaviourDisabled(Behaviour& b) override;
  void onBehaviourDestroyed(Behaviour& b) override;
  void onObjectDestroyed(GameObject& go) override;

  // Used by the waits; not for game code.
  void suspendNextFrame(uint32_t slot);
  void suspendSeconds(uint32_t slot, double seconds, TimeMode mode);
  void suspendPeriodic(uint32_t slot, Periodic& periodic);
  void suspendPredicate(uint32_t slot, bool (*check)(void*), void* context);
  // False when `other` is not running (the caller then does not suspend).
  bool suspendForRoutine(uint32_t slot, RoutineHandle other);
  // Starts `child` with the parent's owner and phase and makes the parent wait
  // for it; false when the child ended at once (the parent then goes on).
  bool startChild(uint32_t parentSlot, Routine::Handle child);
  // Name of the owner's object, for log lines; empty for an unowned routine.
  std::string ownerName(uint32_t slot) const;

 private:
  enum class Wait : uint8_t { None, NextFrame, Seconds, Predicate, Routine, Ready };
  enum class OwnerKind : uint8_t { None, Behaviour, Object };

  struct Slot {
    Routine::Handle coro;
    Object* owner = nullptr;  // a Behaviour or a GameObject; stopped before it is freed
    uint32_t generation = 1;
    OwnerKind ownerKind = OwnerKind::None;
    RoutinePhase phase = RoutinePhase::Update;
    Wait wait = Wait::None;
    TimeMode mode = TimeMode::Game;
    bool live = false;
    bool running = false;
    bool stopRequested = false;
    bool awaitedIsChild = false;
    uint64_t frame = 0;  // frame of the last suspension
    double due = 0;
    bool (*check)(void*) = nullptr;
    void* checkContext = nullptr;
    RoutineHandle awaited;
    // Routines waiting for this one, as a list through their nextWaiter.
    uint32_t firstWaiter = kNoSlot;
    uint32_t nextWaiter = kNoSlot;
  };
  static constexpr uint32_t kNoSlot = 0xffffffffu;

  RoutineHandle startOwned(Routine::Handle coro, Object* owner, OwnerKind kind, RoutinePhase phase);
  uint32_t allocateSlot();
  Slot* find(RoutineHandle h);
  const Slot* find(RoutineHandle h) const;
  RoutineHandle handleOf(uint32_t index) const { return RoutineHandle{index, slots_[index].generation}; }
  void resume(uint32_t index);
  void end(uint32_t index);
  void stopIndex(uint32_t index);
  void stopOwnedBy(const Object* owner);
  void markSuspended(uint32_t index, Wait wait);
  void addWaiter(uint32_t awaitedIndex, uint32_t waiter);
  void removeWaiter(RoutineHandle awaited, uint32_t waiter);
  bool due(uint32_t index);
  void runPhase(RoutinePhase phase);
  uint32_t* ownerCounter(const Slot& s);

  Engine& engine_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  size_t live_ = 0;
  bool released_ = false;  // a routine ended and released waiters during this pass
};

namespace routine_detail {
// The scheduler and slot of the routine behind a handle (set when it starts).
inline RoutineScheduler& schedulerOf(Routine::Handle h) { return *h.promise().scheduler; }
}  // namespace routine_detail

}  // namespace engine
