/*
 * Finds an ability's texture by linear scan; the first match wins.
 */
#include "data/tables/EquipmentImage.h"

std::string EquipmentImage::GetIcon(EquipmentEnums::AbilityId id) const {
  for (const auto& r : rows)
    if (r.id == id) return r.Texture;
  return {};
}
