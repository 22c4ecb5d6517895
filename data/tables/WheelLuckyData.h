#pragma once
// The lucky wheel's sectors in wheel order.
#include <string>
#include <vector>

#include "data/enums/RewardEnums.h"

class WheelLuckyData {
 public:
  struct WheelLuckyProperty {
    RewardEnums::RewardId Id = RewardEnums::RewardId::Diamonds;
    int Quantity = 0;
    int Percent = 0;  // weight
    std::string Icon;
  };
  std::vector<WheelLuckyProperty> _WheelLuckyProperties;

  RewardEnums::RewardId GetRandomReward() const;
  int GetSize() const { return static_cast<int>(_WheelLuckyProperties.size()); }
  // A uniformly drawn row's quantity when no row has the kind.
  int GetQuantity(RewardEnums::RewardId id) const;
  std::string GetIcon(RewardEnums::RewardId id) const;
  // By position; "" or 0 past the end.
  std::string GetIcon(int index) const;
  int GetQuantity(int index) const;
  // Position of the first row of that kind, 0 when none.
  int GetIndexReward(RewardEnums::RewardId id) const;
};
