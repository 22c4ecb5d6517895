#pragma once
#include <vector>

class ItemDiamondPrices {
 public:
  struct DiamondPrice {
    int Level = 0;
    int Price = 0;
  };
  std::vector<DiamondPrice> rows;

  // -1 for a level without a row.
  int GetPrice(int level) const;
};
