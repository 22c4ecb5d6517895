/*
 * Converts between ability ids and their text keys through one table whose order must match the
 * enum.
 */
#include "data/enums/EquipmentEnums.h"

const std::array<std::string, 10> EquipmentEnums::EquipmentKey = {
    "none",
    "increase_earn_coins",
    "discount_buy",
    "multi_reward_coins",
    "discount_upgrade_items",
    "discount_upgrade_food",
    "increase_earn_food",
    "increase_crit_amount",
    "increase_crit_rate",
    "increase_damage",
};

const std::string& EquipmentEnums::GetKey(AbilityId id) {
  return EquipmentKey.at(static_cast<size_t>(static_cast<int32_t>(id)));
}

// The key "none" and an unknown key both give None, so a caller cannot tell them apart;
// "discount_buy" is found at index 2, DiscountBuy.
EquipmentEnums::AbilityId EquipmentEnums::GetId(std::string_view key) {
  for (size_t i = 0; i < EquipmentKey.size(); ++i)
    if (EquipmentKey[i] == key) return static_cast<AbilityId>(i);
  return AbilityId::None;
}
