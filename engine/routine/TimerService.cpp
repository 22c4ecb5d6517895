#include "engine/routine/TimerService.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

TimerService::TimerService(Engine& engine) : engine_(engine), scheduler_(engine.subsystem<RoutineScheduler>()) {
  // The service lives as long as the engine, so the listener never outlives it.
  engine.scenes().addSceneChangedListener([this](int, const std::string&) { onSceneChanged(); });
}

RoutineHandle TimerService::runSequence(Routine sequence, bool persistent) {
  prune();
  const RoutineHandle h = scheduler_.start(std::move(sequence));
  if (scheduler_.isRunning(h)) entries_.push_back({h, engine_.scenes().activeSceneId(), persistent});
  return h;
}

void TimerService::stopSequence(RoutineHandle h) {
  // Only sequences of this service: a behaviour's routine is not ours to stop.
  const bool ours = std::any_of(entries_.begin(), entries_.end(), [h](const Entry& e) { return e.handle == h; });
  if (ours) scheduler_.stop(h);
  prune();
}

void TimerService::stopAll() {
  // Stopping may run destructors that start new sequences; stop what was running now.
  std::vector<Entry> running;
  running.swap(entries_);
  for (const Entry& e : running) scheduler_.stop(e.handle);
}

bool TimerService::isRunning(RoutineHandle h) const {
  for (const Entry& e : entries_)
    if (e.handle == h) return scheduler_.isRunning(h);
  return false;
}

size_t TimerService::runningCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [this](const Entry& e) { return scheduler_.isRunning(e.handle); }));
}

void TimerService::prune() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [this](const Entry& e) { return !scheduler_.isRunning(e.handle); }),
                 entries_.end());
}

void TimerService::onSceneChanged() {
  const int scene = engine_.scenes().activeSceneId();
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry e = entries_[i];
    if (!e.persistent && e.sceneId != scene) scheduler_.stop(e.handle);
  }
  prune();
}

}  // namespace engine
