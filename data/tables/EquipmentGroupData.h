/*
 * Holds the equipment rows in table order; the pointers GetData returns last only while
 * _EquipmentData is left unchanged.
 */
#pragma once
#include <vector>

#include "data/tables/EquipmentData.h"

class EquipmentGroupData {
 public:
  std::vector<EquipmentData> _EquipmentData;

  const EquipmentData* GetData(EquipmentEnums::AbilityId id) const;  // null when absent
  const EquipmentData* GetData(int index) const;                     // null past the end
  int GetSize() const { return static_cast<int>(_EquipmentData.size()); }
};
