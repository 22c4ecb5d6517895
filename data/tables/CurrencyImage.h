/*
 * Holds the currency icon rows in table order, which decides the result when a currency appears
 * twice.
 */
#pragma once
#include <string>
#include <vector>

#include "data/enums/CurrencyEnums.h"

class CurrencyImage {
 public:
  struct IconProperty {
    CurrencyEnums::CurrencyId CurrencyId{};
    std::string IconCurrency;
  };
  std::vector<IconProperty> rows;

  // "" when no row has the key.
  std::string GetIconCurrency(CurrencyEnums::CurrencyId id) const;
};
