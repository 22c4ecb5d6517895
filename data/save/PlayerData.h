#pragma once
// The player's progress, kept in the device storage under fixed keys that
// existing installations depend on. Load() runs once at start; after that
// every value is written by its own writer as soon as the game changes it.
// Amounts are a double with a unit counting powers of 1,000; timestamps are
// UTC texts ("MM/dd/yyyy HH:mm:ss", the date-only default is read as well).
#include <string>
#include <string_view>
#include <vector>

#include "data/enums/EquipmentEnums.h"
#include "data/enums/MissionEnums.h"
#include "data/enums/TutorialEnums.h"
#include "data/save/StoredFlag.h"

class PlayerData {
 public:
  static inline double Coins = 0;
  static inline int CoinUnit = 0;
  static inline double Coca = 0;
  static inline int CocaUnit = 0;
  static inline double Food = 0;
  static inline int FoodUnit = 0;
  static inline int LevelRound = 1;
  static inline int HighLevelRound = 1;
  static inline int Diamonds = 0;
  static inline int Level = 1;
  static inline int LastLevelUnlocked = 1;
  static inline int TotalTimeSpeedUp = 0;
  static inline int TotalTimeMoreCash = 0;
  static inline int TotalTimeMultiRewardCoins = 0;
  static inline int Exp = 0;
  static inline int _LastNumberTurnSpin = 3;
  static inline bool IsWatchAdsForSpin = false;
  static inline std::string _LastTimeForSpeedUp = "01/01/2000";
  static inline std::string _LastTimeForMoreCash = "01/01/2000";
  static inline std::string _LastTimeOnline;
  static inline std::string _LastTimeSpinLucky = "01/01/2000";
  static inline std::string _LastTimeWatchAdsForFreeDiamonds = "01/01/2000";
  static inline std::string _LastTimeAppearBonusReward = "01/01/2000";
  static inline std::string _LastTimeMultiRewardCoins = "01/01/2000";
  static inline std::string _LastTimeDailyQuest = "01/01/2000";
  static inline std::string _LastTimeAppearBonusCurrency = "01/01/2000";
  static inline std::string DefaultLanguage = "zh-CN";
  static inline std::vector<int> ShopItemProfitPercent;
  static inline std::vector<int> ShopItemUpgradeProfitPercent;
  static inline std::vector<int> TutorialId;
  static inline std::vector<int> MissionId;
  static inline std::vector<int> MissionLevel;
  static inline std::vector<int> EquipmentUpgrade;
  static inline std::vector<int> UnlockGrid;
  static inline int length_unlock_grid = 0;

  // The amounts last written, so a change within the same whole number is not written.
  static inline double _LastCoinSaved = 0;
  static inline int _LastCoinUnitSaved = 0;
  static inline double LastFoodSaved = 0;
  static inline int LastFoodUnitSaved = 0;
  static inline double _LastCocaSaved = 0;
  static inline int _LastCocaUnitSaved = 0;

  // The rate-the-game prompt was accepted; read and written straight through.
  static inline const StoredFlag IsOpenRate{"RateOpened", false};

  // Once, at start. A stored value that cannot be read keeps its default
  // (logged with its key); the rest loads as stored and nothing is written.
  static void Load();
  static bool IsLoaded() { return loaded_; }

  static void SaveCoins();
  static void SaveCoca();
  static void SaveFood();
  static void SaveDiamonds();
  static void SaveLevel();
  static void SaveExp();
  static void SaveUnlockItemLevel();
  static void SaveLevelRound();
  // Raises HighLevelRound to LevelRound (and writes it) unless it is already higher.
  static void SaveHighLevelRound();
  static void SaveTotalTimeSpeedUp();
  static void SaveTotalTimeMoreCash();
  static void SaveTotalTimeMultiRewardCoins();
  static void SaveLastTimeOnline();
  static void SaveLastTimeSpinLucky();
  static void SaveLastTimeWatchAdsForFreeDiamonds();
  static void SaveLastTimeAppearBonusReward();
  static void SaveLastTimeAppearBonusCurrency();
  static void SaveLastTimeMultiRewardCoins();
  static void SaveTimeDailyQuest();
  static void SaveTimeForSpeedUp();
  static void SaveTimeForMoreCash();
  static void SaveNumberTurnSpin();
  static void SaveSateWatchAdsForSpin(bool is_completed);
  static void SaveDefaultLanguage();
  static void SaveTutorial(TutorialEnums::TutorialId id, bool isComplete);
  static void SaveMissionValue(MissionEnums::MissionId id, int value);
  static void SaveMissionLevel(MissionEnums::MissionId id, int level);
  static void SaveEquipmentUpgrade(EquipmentEnums::AbilityId id, int level);
  static void SaveItemProfitCoefficient(int itemLevel, int numberBuy);
  static void SaveItemUpgradeProfitCoefficient(int item_level, int number_buy);
  static void SaveUnlockState(int node_level, bool is_unlocked);
  static void SaveItemStatic(int item_level, int xColumn, int yRow);

  // List readers; an index outside the list throws std::out_of_range.
  static bool IsTutorialCompleted(TutorialEnums::TutorialId id);
  static int GetMissionValue(MissionEnums::MissionId id);
  static int GetMissionLevel(MissionEnums::MissionId id);
  static int GetEquipmentUpgrade(EquipmentEnums::AbilityId id);
  static int GetNumberBuyItemProfitCoefficient(int itemLevel);
  static int GetNumberUpgradeItemProfitCoefficient(int item_level);
  static bool GetUnlockState(int node_level);
  // The item level standing in a grid cell, -1 for an empty or never used cell.
  static int LoadLevelItemStatic(int xColumn, int yRow);

  static void SavePref(std::string_view key, std::string_view value);
  static void SavePref(std::string_view key, const char* value) { SavePref(key, std::string_view(value)); }
  static void SavePref(std::string_view key, int value);
  static void SavePref(std::string_view key, float value);
  static std::string LoadPref(std::string_view key, std::string_view defaultValue);
  static std::string LoadPref(std::string_view key, const char* defaultValue) {
    return LoadPref(key, std::string_view(defaultValue));
  }
  static int LoadPref(std::string_view key, int defaultValue);
  static float LoadPref(std::string_view key, float defaultValue);

  // Test fixtures only: every field back to its first-run value, not loaded.
  static void ResetForTests();

 private:
  static inline bool loaded_ = false;
};
