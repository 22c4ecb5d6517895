/*
 * Gives each tutorial step its text key by position. The table's length is also the step count, so
 * both must grow with the enum.
 */
#include "data/enums/TutorialEnums.h"

const std::array<std::string, 9> TutorialEnums::TutorialString = {
    "none",
    "how_to_play_game",
    "how_to_touch_box",
    "how_to_merge",
    "how_to_touch_item_back",
    "how_to_speed_up",
    "how_to_upgrade_equipments",
    "how_to_upgrade_items",
    "how_to_spin",
};

const std::string& TutorialEnums::GetTutorialKey(TutorialId id) {
  return TutorialString.at(static_cast<size_t>(static_cast<int32_t>(id)));
}
