#pragma once
// The offers of the Coca exchange: each asks for the coins the grid earns in
// `Seconds` (never less than the row's floor, so a player without profit
// pays something) and gives `Coca` per player level.
#include <vector>

class ExchangeData {
 public:
  struct ExchangeProperty {
    int Seconds = 0;
    double Coca = 0;
    double MinPrice = 0;
    int MinPriceUnit = 0;
  };
  std::vector<ExchangeProperty> rows;
};
