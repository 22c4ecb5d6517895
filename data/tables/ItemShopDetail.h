#pragma once
// The three bars (0..1) the shop draws for an item level.
#include <vector>

class ItemShopDetail {
 public:
  struct ShopDetail {
    int Level = 0;
    float Speed = 0;
    float Earning = 0;
    float Damage = 0;
  };
  std::vector<ShopDetail> rows;

  // Clamped: the last row above the table, else the first row. Throws on an empty table.
  ShopDetail GetItem(int item_level) const;
  float GetSpeed(int item_level) const;
  float GetEarning(int item_level) const;
  float GetDamage(int item_level) const;
};
