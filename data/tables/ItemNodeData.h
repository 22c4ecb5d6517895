#pragma once
// One item level: its turret, earning cycle, prices and growth factors.
#include "data/enums/PoolEnums.h"

struct ItemNodeData {
  PoolEnums::PoolId ItemPoolId = PoolEnums::PoolId::Item_1;
  int Level = 1;
  float PerCircleTime = 1;      // seconds per earning cycle
  float ProfitPerSec = 0;       // coins per second at upgrade count 0 ...
  int ProfitPerSecUnit = 0;     // ... times 1000^unit
  int Exp = 0;                  // experience for each merge of two items of this level
  float Prices = 0;             // base buy price
  int PricesUnit = 0;
  float PricesUpgrade = 0;      // base upgrade price
  int PricesUnitUpgrade = 0;
  float PricesCoefficient = 1;  // buy price growth per purchase
  float PriceUpgradeCoefficient = 1;
  float ProfitPerUpgradeCoefficient = 1;
  int BuyFromLevel = 1;         // item level to unlock before this one can be bought
};
