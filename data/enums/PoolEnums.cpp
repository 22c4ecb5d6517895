/*
 * Gives every pooled template a numeric text key and a readable name, and finds ids by name or by
 * item and bullet level. The id's number is the index into both tables, so the name list and the
 * enum must change together. The level lookups add to a first id, which ties them to unbroken runs
 * of items and bullets in the enum.
 */
#include "data/enums/PoolEnums.h"

#include <stdexcept>

namespace {
// The key is just the id in decimal, so id 24 has key "24"; moving an entry in the enum changes
// its key.
std::array<std::string, PoolEnums::Size> MakeKeys() {
  std::array<std::string, PoolEnums::Size> keys;
  for (int i = 0; i < PoolEnums::Size; ++i) keys[static_cast<size_t>(i)] = std::to_string(i);
  return keys;
}
}  // namespace

const std::array<std::string, PoolEnums::Size> PoolEnums::PoolKey = MakeKeys();

// A list shorter than Size still compiles and leaves empty names at the end, so count the entries
// when adding one.
const std::array<std::string, PoolEnums::Size> PoolEnums::PoolName = {
    "None", "BaseItemMoving", "BaseItemGrid", "BaseItemBox", "FxRaiseGold", "FxExplode_Firework",
    "FxSunshine", "FxItem_Diamond", "FxStarExp", "FxItem_Coins", "FxUIDisplaySpeedUp", "Mission_Layout",
    "Reward_Layout", "FxTapUpgrade", "InteractEquipmentView", "FxUIRaiseGold", "FxTapBox", "FxTapDiamonds",
    "InteractBoostView", "FxTapCoins", "FxTapFlower", "FxLevelUp", "FxTapButton", "FxLevelUpItem",
    "Bullet_1", "Enemy", "Muzzle", "FxTextDamage", "FxExplodeNormalBullet", "Enemy_1",
    "Enemy_2", "Enemy_3", "Enemy_4", "Enemy_5", "Enemy_6", "Enemy_7",
    "Enemy_8", "FxVirusExplode", "Item_1", "Item_2", "Item_3", "Item_4",
    "Item_5", "Item_6", "Item_7", "Item_8", "Item_9", "Item_10",
    "Item_11", "Item_12", "Item_13", "Item_14", "Item_15", "Item_16",
    "Item_17", "Item_18", "Item_19", "Item_20", "Item_21", "Item_22",
    "Item_23", "Item_24", "Item_25", "Item_26", "Item_27", "Item_28",
    "Item_29", "Item_30", "Rock_Enemy_1", "Rock_Enemy_2", "Rock_Enemy_3", "Boss_1",
    "Boss_2", "FxExplodeRocketBullet", "Bullet_2", "Bullet_3", "Bullet_4", "Bullet_5",
    "Bullet_6", "Bullet_7", "Bullet_8", "Bullet_9", "Bullet_10", "Bullet_11",
    "Bullet_12", "Bullet_13", "Bullet_14", "Bullet_15", "Bullet_16", "Bullet_17",
    "Bullet_18", "Bullet_19", "Bullet_20", "Bullet_21", "Bullet_22", "Bullet_23",
    "Bullet_24", "Bullet_25", "Bullet_26", "Bullet_27", "Bullet_28", "Bullet_29",
    "Bullet_30", "Boss_3", "TrapEnemy_1", "TrapEnemy_2", "TrapEnemy_3", "TrapEnemy_4",
    "TrapEnemy_5", "TrapEnemy_6", "TrapEnemy_7", "TrapEnemy_8", "TrapEnemy_9", "TrapEnemy_10",
    "FxTrapExplode", "TrapEnemy_11", "TrapEnemy_12", "TrapEnemy_13", "TrapEnemy_14", "FxRocketExplode",
    "FxTextCritDamage",
};

const std::string& PoolEnums::GetPoolKey(PoolId id) {
  return PoolKey.at(static_cast<size_t>(static_cast<int32_t>(id)));
}

const std::string& PoolEnums::GetPoolName(PoolId id) {
  return PoolName.at(static_cast<size_t>(static_cast<int32_t>(id)));
}

// Scans in order and wants an exact match; an unknown name gives nullopt, which keeps it distinct
// from the real entry "None".
std::optional<PoolEnums::PoolId> PoolEnums::FindByName(std::string_view name) {
  for (size_t i = 0; i < PoolName.size(); ++i)
    if (PoolName[i] == name) return static_cast<PoolId>(i);
  return std::nullopt;
}

PoolEnums::PoolId PoolEnums::ItemOfLevel(int level) {
  if (level < 1 || level > 30) throw std::out_of_range("item level " + std::to_string(level));
  // Level 1 adds nothing and level 30 adds 29, ending on Item_30.
  return static_cast<PoolId>(static_cast<int32_t>(PoolId::Item_1) + level - 1);
}

PoolEnums::PoolId PoolEnums::BulletOfLevel(int level) {
  if (level < 1 || level > 30) throw std::out_of_range("bullet level " + std::to_string(level));
  // Bullet_1 sits apart from the others, at index 24 while Bullet_2 is at 74, so it cannot share
  // the sum below. Level 5 gives 74 + 3 = 77, Bullet_5.
  if (level == 1) return PoolId::Bullet_1;
  return static_cast<PoolId>(static_cast<int32_t>(PoolId::Bullet_2) + level - 2);
}
