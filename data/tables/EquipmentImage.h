/*
 * Holds ability-to-texture rows; GameTables fills two separate tables of this type,
 * EquipmentIconData and EquipmentImage.
 */
#pragma once
#include <string>
#include <vector>

#include "data/enums/EquipmentEnums.h"

class EquipmentImage {
 public:
  struct IconProperty {
    EquipmentEnums::AbilityId id{};
    std::string Texture;
  };
  std::vector<IconProperty> rows;

  // "" when no row has the key.
  std::string GetIcon(EquipmentEnums::AbilityId id) const;
};
