/*
 * Turns time away into a paid share and a cap on the seconds counted.
 */
#include "data/tables/OfflineData.h"

#include <algorithm>
#include <stdexcept>

float OfflineData::GetPercentProfit(int hours) const {
  if (rows.empty()) throw std::out_of_range("offline percentage of an empty table");
  size_t chosen = 0;
  // With rows 0-2 and 2-4, hour 2 stops at the first row, so a shared bound belongs to the earlier
  // one.
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].Min_Time <= hours) chosen = i;
    if (rows[i].Max_time >= hours) break;
  }
  return static_cast<float>(rows[chosen].PercentProfit) / 100.0f;
}

double OfflineData::GetMaxSeconds(double seconds) const {
  int largest = 0;
  for (size_t i = 0; i < rows.size(); ++i) largest = i == 0 ? rows[i].Max_time : std::max(largest, rows[i].Max_time);
  // An empty table leaves largest at 0, which caps positive time to 0.
  return std::min(seconds, static_cast<double>(largest) * 3600.0);
}
