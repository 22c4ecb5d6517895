/*
 * Draws a bonus kind by its Percents weight, and finds quantity and icon in the first row of a
 * given kind; the icon is empty when no row matches.
 */
#include "data/tables/BonusData.h"

#include "data/tables/WeightedDraw.h"

BonusEnums::BonusId BonusData::GetRandomBonus() const {
  return WeightedDraw::Pick(_BonusProperties, [](const BonusProperty& b) { return b.Percents; }).BonusId;
}

int BonusData::GetQuantity(BonusEnums::BonusId id) const {
  for (const auto& b : _BonusProperties)
    if (b.BonusId == id) return b.quantity;
  return WeightedDraw::RandomRow(_BonusProperties).quantity;
}

std::string BonusData::GetIcon(BonusEnums::BonusId id) const {
  for (const auto& b : _BonusProperties)
    if (b.BonusId == id) return b.Icon;
  return {};
}
