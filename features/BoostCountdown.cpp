/*
 * Moves a boost's remaining seconds between the bank, the display and the boost's running state.
 * Pausing only saves them; resuming asks the bank for what the time away has left.
 */
#include "features/BoostCountdown.h"

#include "engine/routine/Periodic.h"

void BoostCountdown::ResumeCountdown() {
  _CurrentTime = bank_.Resume(Now());
  Apply(_CurrentTime >= 1);
  TellTime();
}

void BoostCountdown::AddTime(int seconds) {
  _CurrentTime = bank_.Add(seconds, Now());
  TellTime();
  Apply(_CurrentTime >= 1);
}

void BoostCountdown::PauseCountdown(bool paused) {
  if (paused) {
    SaveCountdown();
    return;
  }
  _CurrentTime = bank_.Resume(Now());
  if (IsReadyToUse && _CurrentTime < 1) Apply(false);
  TellTime();
}

engine::Routine BoostCountdown::Countdown() {
  engine::Periodic every(1.0);
  for (;;) {
    co_await every.next();
    // One wake-up can cover several seconds; from 1, the first shows 0 and the second stops the
    // boost.
    for (long long i = 0; i < every.covered() && IsReadyToUse; ++i) {
      if (_CurrentTime <= 0) {
        bank_.Save(0, Now());
        Apply(false);
      } else {
        bank_.Keep(--_CurrentTime);
        TellTime();
      }
    }
  }
}
