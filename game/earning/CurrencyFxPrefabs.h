#pragma once
// The pool entries of the currency effects: flying coins and diamonds and the
// rising amount texts of the grid and of the effect layer. The scene adds them
// to one of its pool registers (the landing firework is the scene's own burst).
#include <vector>

#include "data/pool/PoolRegister.h"

class CurrencyFxPrefabs {
 public:
  static std::vector<PoolRegister::PoolData> Entries();
};
