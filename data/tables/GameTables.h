#pragma once
// Every configuration table of the game, loaded once at start from the
// table files (assets/tables/<Name>.json) and read-only afterwards. A file
// that is missing or malformed, or content the game cannot run on (an empty
// table that needs a row to fall back on, an item level outside 1 to 30, an
// item level without its bullet or weapon row), stops the load with a
// TableError naming the file, the row and the field.
#include <string>
#include <vector>

#include "data/tables/BonusData.h"
#include "data/tables/BoostData.h"
#include "data/tables/BoxData.h"
#include "data/tables/BulletDataGroup.h"
#include "data/tables/ColorData.h"
#include "data/tables/CurrencyImage.h"
#include "data/tables/EnemyData.h"
#include "data/tables/EquipmentGroupData.h"
#include "data/tables/ExchangeData.h"
#include "data/tables/EquipmentImage.h"
#include "data/tables/GridNodeData.h"
#include "data/tables/ItemDiamondPrices.h"
#include "data/tables/ItemNodeGroupData.h"
#include "data/tables/ItemNodeImage.h"
#include "data/tables/ItemShopDetail.h"
#include "data/tables/LanguageIcon.h"
#include "data/tables/LevelData.h"
#include "data/tables/MissionData.h"
#include "data/tables/MissionIcon.h"
#include "data/tables/NumberIcon.h"
#include "data/tables/OfflineData.h"
#include "data/tables/RandomReward.h"
#include "data/tables/RewardIcon.h"
#include "data/tables/RewardLevelup.h"
#include "data/tables/ShareData.h"
#include "data/tables/Unit.h"
#include "data/tables/WaveEnemyDataGroup.h"
#include "data/tables/WeaponData.h"
#include "data/tables/WheelLuckyData.h"

class GameTables {
 public:
  // Member names are the table files' names.
  ::CurrencyImage CurrencyImage;
  ::ItemNodeGroupData ItemNodeGroupData;
  ::GridNodeData GridNodeData;
  ItemNodeImage ItemMoving;
  ItemNodeImage ItemNodeIdleImage;
  EquipmentGroupData EquipmentData;
  ::EquipmentImage EquipmentIconData;
  ::EquipmentImage EquipmentImage;
  ::EquipmentData MultiRewardData;
  ::ItemShopDetail ItemShopDetail;
  ::ItemDiamondPrices ItemDiamondPrices;
  ::BoostData BoostData;
  ::NumberIcon NumberIcon;
  ::RewardLevelup RewardLevelup;
  ::LevelData LevelData;
  BulletDataGroup BulletsData;
  ::WeaponData WeaponData;
  ::EnemyData EnemyData;
  ::WaveEnemyDataGroup WaveEnemyDataGroup;
  ::Unit Unit;
  ::RandomReward RandomReward;
  ::RandomReward RandomTouchBox;
  ::RewardIcon RewardIcon;
  std::vector<::MissionData> DailyQuest;
  std::vector<::MissionData> MissionData;
  ::MissionIcon MissionIcon;
  ::BonusData BonusData;
  ::BonusData CurrencyData;
  ::WheelLuckyData WheelLuckyData;
  ::OfflineData OfflineData;
  ::ShareData ShareData;
  ::LanguageIcon LanguageIcon;
  ::BoxData BoxData;
  ::ColorData ColorData;
  ::ExchangeData ExchangeData;

  // The file names, in load order (one table in GameTables.cpp pairs each with its reader).
  static const std::vector<std::string>& FileNames();
  static std::string DefaultDirectory();  // <assets>/tables

  // Reads and checks every table of `directory`; throws TableError.
  static GameTables Read(const std::string& directory);
  // Read() into the game's one set (the loaded tables replace the earlier ones only when all are good).
  static void Load(const std::string& directory = DefaultDirectory());
  static bool IsLoaded() { return loaded_; }
  // The game's set; throws std::logic_error before Load().
  static const GameTables& Get();

  // Test fixtures only.
  static void ResetForTests();

 private:
  static GameTables& Instance();
  static inline bool loaded_ = false;
};
