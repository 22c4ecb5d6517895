#pragma once
// Player levels: experience to leave each level and the grid cells open at it.
#include <vector>

class LevelData {
 public:
  struct LevelProperty {
    int Level = 1;
    int LevelUpExp = 0;
    int MaxItem = 0;
  };
  std::vector<LevelProperty> rows;

  // Clamped; throws std::out_of_range on an empty table.
  LevelProperty GetLevelData(int level) const;
  int GetMaxLevel() const;                 // 0 for an empty table
  int GetExpWithLevel(int level) const;    // -1 for an unknown level
  int GetMaxItemWithLevel(int level) const;  // the last row's for an unknown level
  int GetSize() const { return static_cast<int>(rows.size()); }
};
