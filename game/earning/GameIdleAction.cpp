/*
 * Runs one routine per registered item and keeps its handle at the item's index, so that
 * unregistering can stop exactly that routine.
 */
#include "game/earning/GameIdleAction.h"

#include <algorithm>

#include "data/enums/AudioEnums.h"
#include "engine/routine/RoutineWait.h"
#include "game/sound/GameSound.h"

void GameIdleAction::RegisterIdle(IIdle* item, float period) {
  if (!item || std::find(idle_object.begin(), idle_object.end(), item) != idle_object.end()) return;
  idle_object.push_back(item);
  handle_idle_enumerator.push_back(startRoutine(IdleCycle(item, period)));
}

void GameIdleAction::UnRegisterIdle(IIdle* item) {
  const auto it = std::find(idle_object.begin(), idle_object.end(), item);
  if (it == idle_object.end()) return;
  const auto i = it - idle_object.begin();
  // Stopped before the entry goes, since the routine holds a plain pointer to the item.
  stopRoutine(handle_idle_enumerator[static_cast<size_t>(i)]);
  idle_object.erase(it);
  handle_idle_enumerator.erase(handle_idle_enumerator.begin() + i);
}

engine::Routine GameIdleAction::IdleCycle(IIdle* item, float period) {
  // The random delay keeps items registered together from earning in unison.
  co_await engine::waitForSeconds(engine().random().range(0.0f, 1.0f));
  // Checked only between cycles; a stop during the wait takes effect through UnRegisterIdle.
  while (!item->IsStop()) {
    co_await engine::waitForSeconds(period);
    item->EarnCoins();
    GameSound::Play(engine(), AudioEnums::SoundId::TapOnItem);
    if (engine().random().value() < 0.25f) GameSound::Play(engine(), AudioEnums::SoundId::ItemTouchTalk);
  }
}
