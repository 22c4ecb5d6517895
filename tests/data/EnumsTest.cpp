/*
 * Pins the enum tables of the game data: their sizes, the text an id maps to, the result for ids
 * outside a table, and the way back from names and levels to ids. Pool ids link several of these,
 * since bullets, items and enemies are all resolved to pool kinds. The table tests need no engine,
 * while the random enemy draws run on DataTest, which builds a seeded one.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "data/enums/ActionEnums.h"
#include "data/enums/AudioEnums.h"
#include "data/enums/EnemyEnums.h"
#include "data/enums/EquipmentEnums.h"
#include "data/enums/LanguageEnums.h"
#include "data/enums/MissionEnums.h"
#include "data/enums/PoolEnums.h"
#include "data/enums/SceneEnums.h"
#include "data/enums/TagEnums.h"
#include "data/enums/TutorialEnums.h"
#include "tests/data/DataTestFixture.h"

using PoolId = PoolEnums::PoolId;

// The sizes are written as plain numbers so that adding or dropping a key fails here. A key
// missing from the middle of a table could otherwise give later ids the wrong text.
TEST(StringTables, SizesMatchTheSaveDataAndEventTables) {
  EXPECT_EQ(ActionEnums::ActionString.size(), 20u);
  EXPECT_EQ(MissionEnums::GetSize(), 11);
  EXPECT_EQ(TutorialEnums::GetSizeTutorial(), 9);
  EXPECT_EQ(EquipmentEnums::GetLength(), 10);
  EXPECT_EQ(PoolEnums::PoolKey.size(), 121u);
  EXPECT_EQ(SceneEnums::SceneString.size(), 4u);
  EXPECT_EQ(TagEnums::TagKey.size(), 2u);
  EXPECT_EQ(LanguageEnums::LanguageKey.size(), 2u);
  // This enum is pinned by one member's value instead of a table size; inserting an unnumbered
  // member before it would shift it.
  EXPECT_EQ(static_cast<int>(AudioEnums::SoundId::FxRocketExplode), 34);
}

// Irregular spellings are part of the stored data and must not be tidied: RefreshUpgradeItems maps
// to refresh_upgrade_cat, and one state key ends in a capitalised Game while its sibling ends in a
// lower-case ui. Pool keys are numbers held as text.
TEST(StringTables, OddAndBoundaryEntriesStayAsStored) {
  struct Case {
    std::string got, want;
  };
  const Case cases[] = {
      {ActionEnums::GetActionString(ActionEnums::ActionID::None), "None"},
      {ActionEnums::GetActionString(ActionEnums::ActionID::RefreshUpgradeItems), "refresh_upgrade_cat"},
      {ActionEnums::GetActionString(ActionEnums::ActionID::SetStateInteractGame), "set_state_interact_Game"},
      {ActionEnums::GetActionString(ActionEnums::ActionID::SetStateInteractUI), "set_state_interact_ui"},
      {ActionEnums::GetActionString(ActionEnums::ActionID::MoreCash), "more_cash"},
      {MissionEnums::GetKey(MissionEnums::MissionId::TapOnItem), "tap_item"},
      {MissionEnums::GetKey(MissionEnums::MissionId::TapOnBox), "tap_box"},
      {TutorialEnums::GetTutorialKey(TutorialEnums::TutorialId::HowToSpin), "how_to_spin"},
      {EquipmentEnums::GetKey(EquipmentEnums::AbilityId::IncreaseDamage), "increase_damage"},
      {PoolEnums::GetPoolKey(PoolId::None), "0"},
      {PoolEnums::GetPoolKey(PoolId::Boss_3), "103"},
      {PoolEnums::GetPoolKey(PoolId::FxTextCritDamage), "120"},
      {SceneEnums::GetSceneString(SceneEnums::SceneID::SceneLoading), "Scene-Loading"},
      {TagEnums::GetKey(TagEnums::TagId::DeathBox), "DeathBox"},
      {LanguageEnums::GetLanguageKey(LanguageEnums::LanguageId::Chinese), "zh-CN"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

// A set drops duplicates, so equal sizes mean that no two ids share a name. A shared name could no
// longer tell its two events apart.
TEST(StringTables, EventNamesAreDistinct) {
  std::set<std::string> names(ActionEnums::ActionString.begin(), ActionEnums::ActionString.end());
  EXPECT_EQ(names.size(), ActionEnums::ActionString.size());
  std::set<std::string> keys(MissionEnums::MissionKey.begin(), MissionEnums::MissionKey.end());
  EXPECT_EQ(keys.size(), MissionEnums::MissionKey.size());
}

// The casts step just past the ends: 20 and 121 equal the table sizes, and -1 lies below the first
// index. Such an id must throw, not read outside the table.
TEST(StringTables, ValueOutsideTheTableIsAnIndexError) {
  EXPECT_THROW(ActionEnums::GetActionString(static_cast<ActionEnums::ActionID>(20)), std::out_of_range);
  EXPECT_THROW(MissionEnums::GetKey(static_cast<MissionEnums::MissionId>(-1)), std::out_of_range);
  EXPECT_THROW(PoolEnums::GetPoolKey(static_cast<PoolId>(121)), std::out_of_range);
}

// Unlike the lookups by id, unknown text does not throw: abilities fall back to None and languages
// to Chinese. Matching is case-sensitive, so EN is not taken for English.
TEST(StringTables, ReverseLookupsFallBack) {
  EXPECT_EQ(EquipmentEnums::GetId("discount_buy"), EquipmentEnums::AbilityId::DiscountBuy);
  EXPECT_EQ(EquipmentEnums::GetId("unknown"), EquipmentEnums::AbilityId::None);
  EXPECT_EQ(EquipmentEnums::GetId("Discount_Buy"), EquipmentEnums::AbilityId::None);  // ordinal
  EXPECT_EQ(LanguageEnums::GetLanguageId("en"), LanguageEnums::LanguageId::English);
  EXPECT_EQ(LanguageEnums::GetLanguageId("fr"), LanguageEnums::LanguageId::Chinese);
  EXPECT_EQ(LanguageEnums::GetLanguageId("EN"), LanguageEnums::LanguageId::Chinese);
  EXPECT_EQ(LanguageEnums::GetLanguageDevice(), "zh-CN");
  EXPECT_EQ(LanguageEnums::GetLanguageSupportDefault(), "zh-CN");
}

// Levels count from 1, and level n gives the member numbered n. The two ways of failing differ:
// item level 31 throws, while the unknown name Bullet_31 gives no value.
TEST(PoolKinds, NamesFollowTheValues) {
  EXPECT_EQ(PoolEnums::GetPoolName(PoolId::Item_1), "Item_1");
  EXPECT_EQ(PoolEnums::GetPoolName(PoolId::Item_30), "Item_30");
  EXPECT_EQ(static_cast<int>(PoolId::Item_30), 67);
  EXPECT_EQ(PoolEnums::FindByName("Bullet_2"), PoolId::Bullet_2);
  EXPECT_EQ(PoolEnums::FindByName("Bullet_31"), std::nullopt);
  EXPECT_EQ(PoolEnums::BulletOfLevel(1), PoolId::Bullet_1);
  EXPECT_EQ(PoolEnums::BulletOfLevel(2), PoolId::Bullet_2);
  EXPECT_EQ(PoolEnums::BulletOfLevel(30), PoolId::Bullet_30);
  EXPECT_EQ(PoolEnums::ItemOfLevel(30), PoolId::Item_30);
  EXPECT_THROW(PoolEnums::ItemOfLevel(31), std::out_of_range);
}

// Values outside a sub-kind do not throw here. Viruses and rocks fall back to the plain Enemy, and
// traps to TrapEnemy_1. The third boss shares the pool kind of the first.
TEST(EnemyKinds, PoolKindOfEverySubKind) {
  using E = EnemyEnums;
  struct Case {
    PoolId got, want;
  };
  const Case cases[] = {
      {E::GetPoolEnemy(E::VirusEnemyId::Enemy_1), PoolId::Enemy_1},
      {E::GetPoolEnemy(E::VirusEnemyId::Enemy_8), PoolId::Enemy_8},
      {E::GetPoolEnemy(static_cast<E::VirusEnemyId>(8)), PoolId::Enemy},
      {E::GetPoolEnemy(E::RockEnemyId::Rock_3), PoolId::Rock_Enemy_3},
      {E::GetPoolEnemy(static_cast<E::RockEnemyId>(3)), PoolId::Enemy},
      {E::GetPoolEnemy(E::BossEnemyId::Boss_1), PoolId::Boss_1},
      {E::GetPoolEnemy(E::BossEnemyId::Boss_2), PoolId::Boss_2},
      {E::GetPoolEnemy(E::BossEnemyId::Boss_3), PoolId::Boss_1},
      {E::GetPoolEnemy(E::TrapEnemyId::Trap_1), PoolId::TrapEnemy_1},
      {E::GetPoolEnemy(E::TrapEnemyId::Trap_10), PoolId::TrapEnemy_10},
      {E::GetPoolEnemy(E::TrapEnemyId::Trap_11), PoolId::TrapEnemy_11},
      {E::GetPoolEnemy(E::TrapEnemyId::Trap_14), PoolId::TrapEnemy_14},
      {E::GetPoolEnemy(static_cast<E::TrapEnemyId>(14)), PoolId::TrapEnemy_1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << PoolEnums::GetPoolName(c.want);
  // Pins the number itself; the table above compares enum with enum and would not notice a
  // renumbering.
  EXPECT_EQ(static_cast<int>(E::GetPoolEnemy(E::TrapEnemyId::Trap_11)), 115);
}

// The fixture seeds the random source, so the draws repeat from run to run.
class EnemyDraws : public DataTest {};

TEST_F(EnemyDraws, CoverEachRangeAndNothingOutside) {
  std::set<int> virus, rock, boss, trap;
  // If spread evenly, 2000 draws over 14 trap kinds give about 143 each, so a kind that never
  // appears points to a wrong range, not bad luck.
  for (int i = 0; i < 2000; ++i) {
    virus.insert(static_cast<int>(EnemyEnums::GetRandomVirusEnemy()));
    rock.insert(static_cast<int>(EnemyEnums::GetRandomRockEnemy()));
    boss.insert(static_cast<int>(EnemyEnums::GetRandomBossEnemy()));
    trap.insert(static_cast<int>(EnemyEnums::GetRandomTrapEnemy()));
  }
  // std::set is sorted, so its first and last elements are the minimum and maximum. The set must
  // not be empty.
  auto range = [](const std::set<int>& s) { return std::make_pair(*s.begin(), *s.rbegin()); };
  // Eight distinct values between 0 and 7 prove that each one was drawn. Rock and boss are checked
  // at their ends only.
  EXPECT_EQ(virus.size(), 8u);
  EXPECT_EQ(range(virus), std::make_pair(0, 7));
  EXPECT_EQ(range(rock), std::make_pair(0, 2));
  EXPECT_EQ(range(boss), std::make_pair(0, 2));
  EXPECT_EQ(trap.size(), 14u);
  EXPECT_EQ(range(trap), std::make_pair(0, 13));
}
