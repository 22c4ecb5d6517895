#pragma once
#include <vector>

#include "data/tables/BulletsData.h"

class BulletDataGroup {
 public:
  std::vector<BulletsData> BulletsProperties;

  // Clamped by level; throws std::out_of_range on an empty table.
  const BulletsData& GetBullets(int level) const;
};
