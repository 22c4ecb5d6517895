/*
 * Finds equipment rows by ability or by position, returning pointers into the vector rather than
 * copies.
 */
#include "data/tables/EquipmentGroupData.h"

const EquipmentData* EquipmentGroupData::GetData(EquipmentEnums::AbilityId id) const {
  for (const auto& e : _EquipmentData)
    if (e.AbilityId == id) return &e;
  return nullptr;
}

const EquipmentData* EquipmentGroupData::GetData(int index) const {
  if (index < 0 || index >= GetSize()) return nullptr;
  return &_EquipmentData[static_cast<size_t>(index)];
}
