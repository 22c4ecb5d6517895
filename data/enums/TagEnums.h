#pragma once
// Object tags tested on contact.
#include <array>
#include <cstdint>
#include <string>

class TagEnums {
 public:
  enum class TagId : int32_t { Enemy = 0, DeathBox = 1 };

  static const std::array<std::string, 2> TagKey;

  // Throws std::out_of_range for a value outside the table.
  static const std::string& GetKey(TagId id);
};
