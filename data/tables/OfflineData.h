#pragma once
// The share of the earnings paid for time away, by hours away.
#include <vector>

class OfflineData {
 public:
  struct OfflineProperty {
    int Min_Time = 0;  // hours
    int Max_time = 0;  // hours
    int PercentProfit = 0;
  };
  std::vector<OfflineProperty> rows;

  // Throws std::out_of_range on an empty table.
  float GetPercentProfit(int hours) const;
  // `seconds` capped at the largest Max_time in seconds.
  double GetMaxSeconds(double seconds) const;
};
