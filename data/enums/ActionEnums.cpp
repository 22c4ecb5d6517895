/*
 * Turns an action id into the event name that listeners are keyed by, using the id's number as the
 * index into one table. The order of the names must therefore follow the enum: RefreshUpgradeItems
 * is 17 and yields "refresh_upgrade_cat".
 */
#include "data/enums/ActionEnums.h"

// Existing listeners depend on these exact names, odd ones included.
const std::array<std::string, 20> ActionEnums::ActionString = {
    "None",
    "speed_up",
    "update_earning_coins",
    "refresh_ui_coins",
    "refresh_ui_coca",
    "refresh_ui_diamonds",
    "refresh_run_line_offer",
    "ad_loading_completed",
    "update_discount_buy",
    "update_increase_reward_coins",
    "set_state_interact_ui",
    "set_state_interact_Game",
    "refresh_ui_equipments",
    "refresh_language",
    "refresh_layout_mission",
    "refresh_ui_complete_mission",
    "update_mission_value",
    "refresh_upgrade_cat",
    "refresh_equipment_data",
    "more_cash",
};

const std::string& ActionEnums::GetActionString(ActionID id) {
  // A negative id becomes a huge size_t, so at() rejects it as well.
  return ActionString.at(static_cast<size_t>(static_cast<int32_t>(id)));
}
