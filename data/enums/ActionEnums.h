#pragma once
// Action events: the identifiers game features post to each other, and the
// event names listeners are keyed by.
#include <array>
#include <cstdint>
#include <string>

class ActionEnums {
 public:
  enum class ActionID : int32_t {
    None = 0,
    SpeedUp = 1,
    UpdateEarningCoins = 2,
    RefreshUICoins = 3,
    RefreshUICoca = 4,
    RefreshUIDiamonds = 5,
    RefreshRunLineOffer = 6,
    AdLoadingCompleted = 7,
    UpdateDiscountBuy = 8,
    UpdateIncreaseRewardCoins = 9,
    SetStateInteractUI = 10,
    SetStateInteractGame = 11,
    RefreshUIEquipments = 12,
    RefreshLanguage = 13,
    RefreshLayoutMission = 14,
    RefreshUICompleteMission = 15,
    UpdateMissionValue = 16,
    RefreshUpgradeItems = 17,
    RefreshEquipmentData = 18,
    MoreCash = 19,
  };

  static const std::array<std::string, 20> ActionString;

  // Throws std::out_of_range for a value outside the table.
  static const std::string& GetActionString(ActionID id);
};
