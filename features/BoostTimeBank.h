#pragma once
// The saved time of one boost (speed-up or more cash). A boost runs on the
// wall clock: with its remaining seconds the bank saves the moment they were
// counted, so time spent with the game closed or in the background counts
// against it on the next start. A counted moment in the future (the clock
// was moved back) counts as no time away; the remaining time always stays
// between 0 and the maximum. Saves from before this rule carry no counted
// moment and resume with the saved seconds as they are.
#include <cstdint>
#include <string>

class BoostTimeBank {
 public:
  struct Keys {
    int* total;                // the remaining seconds field of PlayerData
    std::string* periodStart;  // the period start field of PlayerData
    void (*saveTotal)();
    void (*savePeriodStart)();
    const char* countedKey;    // where the counted moment is kept
  };
  BoostTimeBank(Keys keys, int maximum) : keys_(keys), max_(maximum) {}

  // The remaining seconds now, from the saved seconds and their counted moment; saved.
  int Resume(int64_t nowSeconds);
  // Saves the remaining seconds as counted at this moment.
  void Save(int remaining, int64_t nowSeconds);
  // Adds seconds (capped); a period that begins from empty starts now. Saved; returns the new remaining.
  int Add(int seconds, int64_t nowSeconds);
  // The remaining seconds in memory only, for a countdown between saves.
  void Keep(int remaining) { *keys_.total = Clamp(remaining); }

  int Remaining() const { return *keys_.total; }
  int Maximum() const { return max_; }

 private:
  int Clamp(long long seconds) const;
  Keys keys_;
  int max_;
};
