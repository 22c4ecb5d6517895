#pragma once
#include <string>
#include <vector>

#include "data/enums/BoxEnums.h"

class BoxData {
 public:
  struct IconProperty {
    BoxEnums::BoxId BoxId{};
    std::string Icon;
  };
  std::vector<IconProperty> rows;

  // "" when no row has the key.
  std::string GetIcon(BoxEnums::BoxId id) const;
};
