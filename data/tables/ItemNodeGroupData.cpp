/*
 * Linear search returning a pointer into the table's own vector, valid only while that vector
 * stays unchanged.
 */
#include "data/tables/ItemNodeGroupData.h"

const ItemNodeData* ItemNodeGroupData::GetDataItemWithLevel(int level) const {
  for (const ItemNodeData& d : _ItemNodeDatas)
    if (d.Level == level) return &d;
  return _ItemNodeDatas.empty() ? nullptr : &_ItemNodeDatas.front();
}
