#pragma once
// Time jumps sold for diamonds in the boost shop.
#include <cstdint>
#include <string>
#include <vector>

class BoostData {
 public:
  enum class TimeJumpId : int32_t { OneDay = 0, SevenDay = 1, FourteenDay = 2, ThirtyDay = 3 };
  struct BoostProperty {
    TimeJumpId time_jump_id = TimeJumpId::OneDay;
    std::string icon;
    int price_diamonds = 0;
  };
  std::vector<BoostProperty> rows;

  int GetSize() const { return static_cast<int>(rows.size()); }
  // Throws std::out_of_range for an invalid index.
  BoostProperty GetBoost(int index) const { return rows.at(static_cast<size_t>(index)); }
};
