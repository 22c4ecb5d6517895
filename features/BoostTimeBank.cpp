/*
 * Keeps a boost's seconds and the moment they were counted in step: each path that saves goes
 * through Save, which clamps and writes both.
 */
#include "features/BoostTimeBank.h"

#include <algorithm>

#include "data/save/ElapsedSince.h"
#include "data/save/PlayerData.h"
#include "data/save/UtcTimeText.h"

int BoostTimeBank::Clamp(long long seconds) const {
  return static_cast<int>(std::clamp<long long>(seconds, 0, max_));
}

int BoostTimeBank::Resume(int64_t now) {
  long long remaining = *keys_.total;
  // A counted moment that is missing or unreadable (an older save) takes nothing off.
  const ElapsedSince away = ElapsedSince::Measure(PlayerData::LoadPref(keys_.countedKey, ""), now, remaining);
  // 100 saved seconds and 30 away leave 70; the result is saved with the new moment, so the same
  // 30 are not taken twice.
  if (!away.unreadable) remaining -= away.seconds;
  Save(Clamp(remaining), now);
  return *keys_.total;
}

void BoostTimeBank::Save(int remaining, int64_t now) {
  *keys_.total = Clamp(remaining);
  keys_.saveTotal();
  PlayerData::SavePref(keys_.countedKey, UtcTimeText::Format(now));
}

int BoostTimeBank::Add(int seconds, int64_t now) {
  // Tested before the total grows, so topping up a running boost keeps its period start.
  if (*keys_.total < 1) {
    *keys_.periodStart = UtcTimeText::Format(now);
    keys_.savePeriodStart();
  }
  Save(Clamp(static_cast<long long>(*keys_.total) + seconds), now);
  return *keys_.total;
}
