#pragma once
// The reward shown when an item level is unlocked.
#include <vector>

class ShareData {
 public:
  struct ShareProperty {
    int ItemLevel = 0;
    double ValueReward = 0;
    int UnitReward = 0;
  };
  std::vector<ShareProperty> rows;

  double GetRewardValue(int level) const;  // 0 when absent
  int GetRewardUnit(int level) const;      // 0 when absent
};
