#pragma once
// Abilities bought in the equipment shop; the value indexes the saved levels.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class EquipmentEnums {
 public:
  enum class AbilityId : int32_t {
    None = 0,
    IncreaseEarnCoins = 1,
    DiscountBuy = 2,
    MultiRewardCoins = 3,
    DiscountUpgradeItems = 4,
    DiscountUpgradeFood = 5,
    IncreaseEarnFood = 6,
    IncreaseCritAmount = 7,
    IncreaseCritRate = 8,
    IncreaseDamage = 9,
  };

  static const std::array<std::string, 10> EquipmentKey;

  // Throws std::out_of_range for a value outside the table.
  static const std::string& GetKey(AbilityId id);
  static int GetLength() { return static_cast<int>(EquipmentKey.size()); }
  // Exact, case-sensitive match; None when nothing matches.
  static AbilityId GetId(std::string_view key);
};
