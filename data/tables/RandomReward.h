#pragma once
// Weighted item levels of the grid's gift boxes, keyed by the highest item level made so far.
#include <vector>

class RandomReward {
 public:
  struct RandomRewardDetails {
    int ItemLevel = 1;
    int Percent = 0;  // weight
  };
  struct RandomRewardProperty {
    int Level = 1;
    std::vector<RandomRewardDetails> Details;
  };
  std::vector<RandomRewardProperty> rows;

  // Draws with the current engine's random source; 1 when nothing can be drawn.
  int GetRandomItemLevel(int level) const;
};
