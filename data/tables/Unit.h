#pragma once
// Texts of the number units; row 0 is thousands, row 1 millions, and so on.
#include <string>
#include <vector>

class Unit {
 public:
  struct UnitProperty {
    int Id = 0;
    std::string Extension;
  };
  std::vector<UnitProperty> rows;

  // By position (the Id field is not consulted), clamped to the last row.
  // Throws std::out_of_range on an empty table or a negative index.
  const std::string& GetExtensionWithIndex(int id) const;
};
