#pragma once
#include <vector>

class WeaponData {
 public:
  struct WeaponProperty {
    int Level = 1;
    float FireRate = 1;     // seconds between volleys
    int NumberBullets = 1;  // bullets per muzzle and volley
  };
  std::vector<WeaponProperty> rows;

  // Clamped by level; throws std::out_of_range on an empty table.
  WeaponProperty GetWeapon(int level) const;
};
