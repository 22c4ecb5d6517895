#pragma once
// The game scene's view of the configuration tables, with the equipment
// helpers firing and earnings read. The tables themselves are the ones
// GameTables loaded at start; this object only names them for the scene.
#include "data/enums/EquipmentEnums.h"
#include "data/tables/GameTables.h"
#include "engine/core/SingletonBehaviour.h"

class GameData : public engine::SingletonBehaviour<GameData> {
  // First: the named tables below are bound to it.
  const GameTables& tables_;

 public:
  // Throws std::logic_error when the tables were not loaded.
  GameData() : tables_(GameTables::Get()) {}

  const ::CurrencyImage& CurrencyIcon = tables_.CurrencyImage;
  const ItemNodeGroupData& ItemDataGroup = tables_.ItemNodeGroupData;
  const ::GridNodeData& GridNodeData = tables_.GridNodeData;
  const ItemNodeImage& ItemMoving = tables_.ItemMoving;
  const ItemNodeImage& ItemNodeIdleImage = tables_.ItemNodeIdleImage;
  const EquipmentGroupData& EquipmentData = tables_.EquipmentData;
  const ::EquipmentImage& EquipmentIconData = tables_.EquipmentIconData;
  const ::EquipmentImage& EquipmentImage = tables_.EquipmentImage;
  const ::EquipmentData& MultiRewardData = tables_.MultiRewardData;
  const ::ItemShopDetail& ItemShopDetail = tables_.ItemShopDetail;
  const ::ItemDiamondPrices& ItemDiamondPrices = tables_.ItemDiamondPrices;
  const ::BoostData& BoostData = tables_.BoostData;
  const ::NumberIcon& NumberIcon = tables_.NumberIcon;
  const ::RewardLevelup& RewardLevelup = tables_.RewardLevelup;
  const ::LevelData& LevelData = tables_.LevelData;
  const BulletDataGroup& BulletsData = tables_.BulletsData;
  const ::WeaponData& WeaponData = tables_.WeaponData;
  const ::EnemyData& EnemyData = tables_.EnemyData;
  const ::WaveEnemyDataGroup& WaveEnemyDataGroup = tables_.WaveEnemyDataGroup;

  // The ability's percent bonus: UpgradeValue x its bought level (0 for an ability without a row).
  float GetEquipmentPercents(EquipmentEnums::AbilityId id) const { return EquipmentPercents(tables_, id); }
  static float EquipmentPercents(const GameTables& tables, EquipmentEnums::AbilityId id);
  // The damage and critical factors of the firing turrets (fractions), from the bought equipment.
  static void RefreshEquipmentFactors(const GameTables& tables);
  // The same as a big number (unit counting powers of 1,000), normalised.
  void GetProfit(EquipmentEnums::AbilityId id, double& value, int& unit) const;
};
