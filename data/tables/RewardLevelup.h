#pragma once
// What a player level-up pays.
#include <vector>

class RewardLevelup {
 public:
  struct RewardLevelUpProperty {
    int Level = 1;
    int diamond_reward = 0;
    float coins_reward = 0;
    int coins_unit_reward = 0;
  };
  std::vector<RewardLevelUpProperty> rows;

  // The row of that level, else the last row; throws std::out_of_range on an empty table.
  RewardLevelUpProperty GetReward(int level) const;
};
