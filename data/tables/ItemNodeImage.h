#pragma once
// Item icons by level. Pictures are sprite ids; "" means no picture.
#include <string>
#include <vector>

class ItemNodeImage {
 public:
  struct ItemImage {
    int Level = 0;
    std::string Icon;
  };
  std::vector<ItemImage> rows;

  std::string GetIcon(int level) const;
};
