#pragma once
// Prices of grid cells by grid level.
#include <vector>

#include "data/enums/CurrencyEnums.h"

class GridNodeData {
 public:
  struct GridNode {
    CurrencyEnums::CurrencyId CurrencyId = CurrencyEnums::CurrencyId::Cash;
    int Level = 0;
    float Price = 0;
    int PriceUnit = 0;
  };
  std::vector<GridNode> rows;
};
