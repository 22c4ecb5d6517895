#pragma once
// Runs the idle earning cycle of every registered item: after a random start
// of up to a second, it waits the item's period (game time, so a paused game
// earns nothing), lets the item earn and plays the tap sound, a quarter of the
// time with the item's chatter, until the item stops.
#include <vector>

#include "engine/core/SingletonBehaviour.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/earning/IIdle.h"

class GameIdleAction : public engine::SingletonBehaviour<GameIdleAction> {
 public:
  std::vector<IIdle*> idle_object;
  std::vector<engine::RoutineHandle> handle_idle_enumerator;  // in step with idle_object

  // Nothing when the item is already listed.
  void RegisterIdle(IIdle* item, float period);
  void UnRegisterIdle(IIdle* item);

 private:
  engine::Routine IdleCycle(IIdle* item, float period);
};
