#pragma once
// The countdown shared by the boosts (speed-up, more cash): the remaining
// seconds come back from the bank at start and on resume (the wall clock
// counts the time away), drop by one each second of game time while the
// boost runs, and at 0 the bank saves the end and the boost stops. The boost
// says what running means (Apply), shows the time (TellTime) and reads the
// wall clock (Now).
#include <cstdint>

#include "engine/routine/Routine.h"
#include "features/BoostTimeBank.h"

class BoostCountdown {
 public:
  bool IsReadyToUse = false;
  int _CurrentTime = 0;

  virtual ~BoostCountdown() = default;

 protected:
  BoostCountdown(BoostTimeBank::Keys keys, int maximum) : bank_(keys, maximum) {}

  virtual void Apply(bool running) = 0;
  virtual void TellTime() = 0;
  virtual int64_t Now() = 0;

  // At start: the remaining time from the bank; the boost runs while any is left.
  void ResumeCountdown();
  // Bought or won seconds (capped by the bank); the boost runs while any is left.
  void AddTime(int seconds);
  // Into the background: saved as counted now. Back: the time away is
  // counted, and the boost stops when none is left.
  void PauseCountdown(bool paused);
  void SaveCountdown() { bank_.Save(_CurrentTime, Now()); }
  // Once a second of game time; the boost's behaviour starts it.
  engine::Routine Countdown();

  BoostTimeBank bank_;
};
