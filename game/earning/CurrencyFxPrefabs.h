#pragma once
// The pool entries of the currency effects: flying coins and diamonds, the
// rising amount texts of the grid and of the effect layer, and the firework
// flash. The scene adds them to one of its pool registers.
#include <vector>

#include "data/pool/PoolRegister.h"

class CurrencyFxPrefabs {
 public:
  static std::vector<PoolRegister::PoolData> Entries();
};
