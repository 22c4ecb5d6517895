#pragma once
#include <vector>

#include "data/tables/ItemNodeData.h"

class ItemNodeGroupData {
 public:
  std::vector<ItemNodeData> _ItemNodeDatas;

  // The first object of that level, else the first object; null for an empty table.
  const ItemNodeData* GetDataItemWithLevel(int level) const;
};
