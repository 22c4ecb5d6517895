#pragma once
#include <string>
#include <vector>

#include "data/enums/RewardEnums.h"

class RewardIcon {
 public:
  struct IconProperty {
    RewardEnums::RewardId Id{};
    std::string Icon;
  };
  std::vector<IconProperty> rows;

  // "" when no row has the key.
  std::string GetIcon(RewardEnums::RewardId id) const;
};
