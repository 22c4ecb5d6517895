#pragma once
#include <string>
#include <vector>

#include "data/enums/MissionEnums.h"

class MissionIcon {
 public:
  struct IconProperty {
    MissionEnums::MissionId MissionId{};
    std::string Icon;
  };
  std::vector<IconProperty> rows;

  // "" when no row has the key.
  std::string GetIcon(MissionEnums::MissionId id) const;
};
