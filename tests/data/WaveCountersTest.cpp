/*
 * Exercises the counters that decide which enemy spawns next, when spawning stops and when a wave
 * level is cleared, and then the check that finds layouts whose total cannot be reached. The tests
 * play the part of the game loop: load the counters from a table, spawn until refused, report
 * kills or slips, then close the level. The total adds up the row amounts, while spawning follows
 * a count per kind, so the two can differ. That difference is what the layout check reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/tables/WaveCounters.h"
#include "data/tables/WaveLayoutCheck.h"

namespace {

using EnemyId = EnemyEnums::EnemyId;

struct Row {
  EnemyId kind;
  int amount;
  bool grows;
};

WaveEnemyData Level(int waveLevel, int onScreen, const std::vector<Row>& rows) {
  WaveEnemyData d;
  d.WaveLevel = waveLevel;
  d.MaxEnemyOnScreen = onScreen;
  // Wave indexes start at 1 and follow the order of the rows.
  int index = 1;
  for (const Row& r : rows) d.wave_properties.push_back({index++, r.kind, r.amount, r.grows});
  return d;
}

// Spawns every enemy the counters allow; the kinds in spawn order.
std::vector<EnemyId> SpawnAll(WaveCounters& c, int round) {
  std::vector<EnemyId> kinds;
  // The limit of 1000 ends the loop even if the counters never refuse a spawn.
  while (c.CanSpawn() && kinds.size() < 1000) {
    // The kind is noted before AfterSpawn, which may move on to the next row and change it. The
    // caller raises the spawn count itself.
    kinds.push_back(c.current_enemy_id);
    ++c.current_size_enemy_instanced_during_waves;
    c.AfterSpawn(round);
  }
  return kinds;
}

}  // namespace

TEST(WaveCounters, OnScreenLimitAndGrowingRowAmounts) {
  struct Case {
    // The table limit times the round is capped at 10 but never falls below the table limit: 3 in
    // round 5 gives 15, cut to 10, while 12 stays 12.
    int tableLimit, round, limit;
  } limits[] = {{3, 5, 10}, {3, 2, 6}, {3, 3, 9}, {12, 5, 12}, {12, 1, 12}, {1, 1, 1}};
  for (const Case& k : limits) {
    SCOPED_TRACE(testing::Message() << k.tableLimit << " at round " << k.round);
    EXPECT_EQ(WaveCounters::OnScreenLimit(Level(1, k.tableLimit, {{EnemyId::Virus, 1, false}}), k.round), k.limit);
  }
  struct AmountCase {
    int amount;
    bool grows;
    // Growing rows multiply by the round up to 100, so 30 in round 4 gives 100, not 120. An amount
    // already above the cap, such as 150, is kept, and fixed rows ignore the round.
    int round, expected;
  } amounts[] = {{30, true, 4, 100}, {30, true, 3, 90}, {30, false, 4, 30}, {4, true, 1, 4}, {150, true, 2, 150}};
  for (const AmountCase& k : amounts) {
    SCOPED_TRACE(testing::Message() << k.amount << (k.grows ? " growing" : " fixed") << " at round " << k.round);
    EXPECT_EQ(WaveCounters::RowAmount({1, EnemyId::Virus, k.amount, k.grows}, k.round), k.expected);
  }
}

TEST(WaveCounters, RowsOfTheSameKindContinueTheRowCount) {
  struct Case {
    const char* what;
    std::vector<Row> rows;
    int round;
    int spawned;  // before spawning stops
    // The sum of all row amounts, whether or not they spawn: fixed rows of 5 and 8 add up to 13
    // although only 8 viruses come.
    int total;
  } cases[] = {
      // The second fixed row replaces the target and keeps the count: only the difference comes.
      {"fixed then larger fixed", {{EnemyId::Virus, 5, false}, {EnemyId::Virus, 8, false}}, 1, 8, 13},
      {"fixed then smaller fixed", {{EnemyId::Virus, 5, false}, {EnemyId::Virus, 3, false}}, 1, 5, 8},
      // A growing row adds its amount.
      {"fixed then growing", {{EnemyId::Virus, 3, false}, {EnemyId::Virus, 4, true}}, 2, 11, 11},
      {"growing then fixed", {{EnemyId::Virus, 4, true}, {EnemyId::Virus, 3, false}}, 1, 4, 7},
      {"growing capped", {{EnemyId::Rock, 30, true}}, 4, 100, 100},
      // Another kind starts its own row count.
      {"two kinds", {{EnemyId::Virus, 2, false}, {EnemyId::Rock, 3, false}}, 1, 5, 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    WaveEnemyDataGroup group;
    group.WaveEnemyData.push_back(Level(1, 3, k.rows));
    WaveCounters c;
    c.Reload(group, k.round);
    EXPECT_EQ(c.total_enemy_in_the_wave, k.total);
    EXPECT_EQ(static_cast<int>(SpawnAll(c, k.round).size()), k.spawned);
  }
}

TEST(WaveCounters, OnlyTheCurrentRowsKindCountsAndASlippedEnemyComesAgain) {
  WaveEnemyDataGroup group;
  group.WaveEnemyData.push_back(Level(1, 3, {{EnemyId::Virus, 2, false}, {EnemyId::Rock, 2, false}}));
  group.WaveEnemyData.push_back(Level(2, 3, {{EnemyId::Trap, 1, false}}));
  WaveCounters c;
  c.Reload(group, 1);
  ASSERT_EQ(SpawnAll(c, 1), (std::vector<EnemyId>{EnemyId::Virus, EnemyId::Virus, EnemyId::Rock, EnemyId::Rock}));
  // Spawning has stopped, but the last row stays current, so kills are still matched against Rock.
  ASSERT_EQ(c.current_enemy_id, EnemyId::Rock);

  // A virus of the earlier row is destroyed after the rows moved on: it does not count.
  EXPECT_FALSE(c.CountDestroyed(EnemyId::Virus));
  EXPECT_EQ(c.current_number_enemy_destroyed, 0);

  // A rock slips past: spawned and row counts go down, so one more rock comes.
  c.Slipped();
  EXPECT_EQ(c.current_size_enemy_instanced_during_waves, 3);
  EXPECT_EQ(SpawnAll(c, 1), std::vector<EnemyId>{EnemyId::Rock});

  // The total is 2 + 2 = 4, so CountDestroyed answers true on the fourth counted kill and not
  // before.
  EXPECT_FALSE(c.CountDestroyed(EnemyId::Rock));
  EXPECT_FALSE(c.CountDestroyed(EnemyId::Rock));
  EXPECT_FALSE(c.CountDestroyed(EnemyId::Rock));
  EXPECT_TRUE(c.CountDestroyed(EnemyId::Rock));  // 4 of 4: two rocks and a never-counted virus slot
  // False means another wave level follows; the counters have already moved to its first row
  // index.
  EXPECT_FALSE(c.CloseWaveLevel(group));
  EXPECT_EQ(c.current_wave_level, 2);
  EXPECT_EQ(c.current_wave_index, 1);
  // With the new level number set, these load its data, leaving Trap as the current kind and the
  // row count at 0.
  c.RefreshData(group, 1);
  c.RefreshLevelRound(1);
  EXPECT_EQ(c.current_enemy_id, EnemyId::Trap);
  EXPECT_EQ(c.current_number_enemy_instance_in_a_wave, 0);
  // No trap was spawned or destroyed, so closing does not itself check the kills. After the last
  // level the number wraps to 1.
  EXPECT_TRUE(c.CloseWaveLevel(group));  // the last wave level: the round is cleared
  EXPECT_EQ(c.current_wave_level, 1);
}

TEST(WaveLayoutCheck, RefusesLayoutsWhoseTotalCannotBeReached) {
  struct Case {
    const char* what;
    std::vector<std::vector<Row>> levels;
    // Position in the group's list, counted from 0, so object 1 is the one whose message says
    // "wave level 2".
    int badObject;  // -1: the layout is fine
    int badRound;
    const char* mentions;
  } cases[] = {
      {"one kind per level, fixed before growing",
       {{{EnemyId::Virus, 3, false}, {EnemyId::Virus, 4, true}}, {{EnemyId::Rock, 2, false}}, {{EnemyId::Boss, 1, false}}},
       -1, 0, ""},
      {"two fixed rows of the same kind", {{{EnemyId::Virus, 3, false}, {EnemyId::Virus, 3, false}}}, 0, 1, "stops after 3 of its 6"},
      {"growing row then fixed row, second level", {{{EnemyId::Boss, 1, false}}, {{EnemyId::Rock, 4, true}, {EnemyId::Rock, 3, false}}},
       1, 1, "wave level 2"},
      {"a change of kind inside a level", {{{EnemyId::Virus, 2, false}, {EnemyId::Rock, 2, false}}}, 0, 1, "never count"},
      {"nothing to destroy", {{{EnemyId::Virus, 2, false}}, {{EnemyId::Trap, 0, false}}}, 1, 1, "no enemies"},
      // Level 2 continues level 1's virus count: its fixed row of 2 is already reached.
      {"same kind across levels", {{{EnemyId::Virus, 3, false}}, {{EnemyId::Virus, 2, false}}}, 1, 1, "stops after 0 of its 2"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    WaveEnemyDataGroup group;
    int wl = 1;
    for (const auto& rows : k.levels) group.WaveEnemyData.push_back(Level(wl++, 3, rows));
    const auto problem = WaveLayoutCheck::Find(group);
    if (k.badObject < 0) {
      // The message is only evaluated when the expectation fails, so an empty result is not
      // dereferenced here.
      EXPECT_FALSE(problem) << problem->what;
      continue;
    }
    // Has to stop the test on failure, because the lines below dereference the result.
    ASSERT_TRUE(problem);
    EXPECT_EQ(static_cast<int>(problem->object), k.badObject);
    EXPECT_EQ(problem->level_round, k.badRound);
    EXPECT_NE(problem->what.find(k.mentions), std::string::npos) << problem->what;
  }
}
