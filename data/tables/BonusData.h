#pragma once
// Kinds of the flying bonus, their amounts and weights.
#include <string>
#include <vector>

#include "data/enums/BonusEnums.h"

class BonusData {
 public:
  struct BonusProperty {
    BonusEnums::BonusId BonusId = BonusEnums::BonusId::None;
    int quantity = 0;
    std::string Icon;
    int Percents = 0;  // weight
  };
  std::vector<BonusProperty> _BonusProperties;

  BonusEnums::BonusId GetRandomBonus() const;
  // A uniformly drawn row's quantity when no row has the kind.
  int GetQuantity(BonusEnums::BonusId id) const;
  std::string GetIcon(BonusEnums::BonusId id) const;
};
