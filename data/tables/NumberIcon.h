#pragma once
// The level badges drawn on grid items.
#include <string>
#include <vector>

class NumberIcon {
 public:
  struct NumberProperty {
    int id = 0;
    std::string icon;
  };
  std::vector<NumberProperty> rows;

  std::string GetIcon(int id) const;
};
