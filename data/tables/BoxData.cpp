/*
 * Finds a box's icon by linear scan; the first match wins.
 */
#include "data/tables/BoxData.h"

std::string BoxData::GetIcon(BoxEnums::BoxId id) const {
  for (const auto& r : rows)
    if (r.BoxId == id) return r.Icon;
  return {};
}
