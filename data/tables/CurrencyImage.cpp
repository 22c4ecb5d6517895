/*
 * Finds a currency's icon by linear scan; the first match wins.
 */
#include "data/tables/CurrencyImage.h"

std::string CurrencyImage::GetIconCurrency(CurrencyEnums::CurrencyId id) const {
  for (const auto& r : rows)
    if (r.CurrencyId == id) return r.IconCurrency;
  return {};
}
