/*
 * Turns changes of the enabled flag into enable and disable calls on the engine, and hands routine
 * calls to its scheduler with this behaviour as owner.
 */
#include "engine/scene/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"

namespace engine {

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && alive() && gameObject().activeInHierarchy();
}

void Behaviour::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before the calls below, so code they run already sees the new state in isActiveAndEnabled.
  enabled_ = enabled;
  // On an inactive object only the flag changes.
  if (!gameObject().activeInHierarchy()) return;
  if (enabled)
    engine().callAwakeAndEnable(*this);
  else
    engine().callDisable(*this);
}

RoutineHandle Behaviour::startRoutine(Routine routine, RoutinePhase phase) {
  return engine().subsystem<RoutineScheduler>().start(std::move(routine), *this, phase);
}

void Behaviour::stopRoutine(RoutineHandle h) {
  if (auto* s = engine().findSubsystem<RoutineScheduler>()) s->stop(h);
}

void Behaviour::stopAllRoutines() {
  if (routineCount_ == 0) return;
  if (auto* s = engine().findSubsystem<RoutineScheduler>()) s->stopAllOf(*this);
}

}  // namespace engine
