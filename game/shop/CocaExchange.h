#pragma once
// Coins into Coca, the second currency. An offer of the exchange table asks
// for the coins the grid earns in its seconds at the current profit per
// second (at least the row's floor) and gives its Coca times the player
// level, so both sides keep pace with the game.
#include "data/tables/ExchangeData.h"

class ApplicationManager;

class CocaExchange {
 public:
  struct Offer {
    double price = 0;
    int price_unit = 0;
    double coca = 0;
    int coca_unit = 0;
  };

  // What `row` costs and gives for a player earning (profit, profitUnit) a second at `level`.
  static Offer Quote(const ExchangeData::ExchangeProperty& row, double profit, int profitUnit, int level);
  // Pays the coins and credits the Coca, saving both and posting the coin and
  // Coca refreshes. Coins that do not cover the price change nothing and show
  // the not-enough message; false then.
  static bool Exchange(ApplicationManager& app, const Offer& offer);
};
