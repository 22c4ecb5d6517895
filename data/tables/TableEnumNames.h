/*
 * Holds the text names of the enumerations, one array for each, where a name's position is its
 * numeric value. Reordering an array therefore changes which value a name stands for, and a new
 * member needs both its name at the right position and a larger array size. An array size larger
 * than its list would leave null pointers at the end.
 */
#pragma once
// The enumeration members as table files name them, indexed by value.
#include <array>

class TableEnumNames {
 public:
  static constexpr std::array<const char*, 5> Currency = {"Diamonds", "Coca", "Cash", "Ads", "Lock"};
  // The same text can have another value elsewhere: "Diamonds" is 1 here but 0 in Currency.
  static constexpr std::array<const char*, 5> Reward = {"X5RewardCoins", "Diamonds", "SpeedUp", "Box", "Cash"};
  static constexpr std::array<const char*, 3> Box = {"RandomBox", "RewardBox", "ShopBox"};
  static constexpr std::array<const char*, 6> Bonus = {"None", "X5RewardCoins", "RandomBox",
                                                       "FreeDiamonds", "FreeCash", "X5Cash"};
  // "None" is the last value here, 4, not 0 as in Bonus, Ability and Mission.
  static constexpr std::array<const char*, 5> Enemy = {"Rock", "Boss", "Virus", "Trap", "None"};
  static constexpr std::array<const char*, 10> Ability = {
      "None",          "IncreaseEarnCoins", "DiscountBuy",        "MultiRewardCoins", "DiscountUpgradeItems",
      "DiscountUpgradeFood", "IncreaseEarnFood", "IncreaseCritAmount", "IncreaseCritRate", "IncreaseDamage"};
  static constexpr std::array<const char*, 11> Mission = {"None",       "Merge",       "GetBonus",    "Tutorial",
                                                          "ReachLevel", "Spin",        "ReachItems",  "UpgradeItem",
                                                          "BuyItem",    "TapOnItem",   "TapOnBox"};
  static constexpr std::array<const char*, 2> Language = {"English", "Chinese"};
  static constexpr std::array<const char*, 4> TimeJump = {"OneDay", "SevenDay", "FourteenDay", "ThirtyDay"};
};
