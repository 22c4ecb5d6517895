/*
 * Gives each mission id its event key by position, so the table must keep the enum's order:
 * TapOnItem is 9 and yields "tap_item".
 */
#include "data/enums/MissionEnums.h"

const std::array<std::string, 11> MissionEnums::MissionKey = {
    "none",        "merge",        "get_bonus", "tutorial", "reach_level", "spin",
    "reach_items", "upgrade_item", "buy_item",  "tap_item", "tap_box",
};

const std::string& MissionEnums::GetKey(MissionId id) {
  return MissionKey.at(static_cast<size_t>(static_cast<int32_t>(id)));
}
