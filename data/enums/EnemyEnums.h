#pragma once
// Enemy kinds, their sub-kinds and the pooled template of each sub-kind.
#include <cstdint>

#include "data/enums/PoolEnums.h"

class EnemyEnums {
 public:
  enum class EnemyId : int32_t { Rock = 0, Boss = 1, Virus = 2, Trap = 3, None = 4 };
  enum class VirusEnemyId : int32_t { Enemy_1, Enemy_2, Enemy_3, Enemy_4, Enemy_5, Enemy_6, Enemy_7, Enemy_8 };
  enum class RockEnemyId : int32_t { Rock_1, Rock_2, Rock_3 };
  enum class BossEnemyId : int32_t { Boss_1, Boss_2, Boss_3 };
  enum class TrapEnemyId : int32_t {
    Trap_1, Trap_2, Trap_3, Trap_4, Trap_5, Trap_6, Trap_7,
    Trap_8, Trap_9, Trap_10, Trap_11, Trap_12, Trap_13, Trap_14,
  };

  static constexpr int VirusEnemySize = 8;
  static constexpr int RockEnemySize = 3;
  static constexpr int BossEnemySize = 3;
  static constexpr int TrapEnemySize = 14;

  static PoolEnums::PoolId GetPoolEnemy(VirusEnemyId id);
  static PoolEnums::PoolId GetPoolEnemy(RockEnemyId id);
  // Only Boss_2 has a template of its own; every other boss uses Boss_1.
  static PoolEnums::PoolId GetPoolEnemy(BossEnemyId id);
  static PoolEnums::PoolId GetPoolEnemy(TrapEnemyId id);

  // Uniform draws from the current engine's random source.
  static VirusEnemyId GetRandomVirusEnemy();
  static RockEnemyId GetRandomRockEnemy();
  static BossEnemyId GetRandomBossEnemy();
  static TrapEnemyId GetRandomTrapEnemy();
  static VirusEnemyId GetRandomVirus() { return GetRandomVirusEnemy(); }
  static RockEnemyId GetRandomRock() { return GetRandomRockEnemy(); }
  static BossEnemyId GetRandomBoss() { return GetRandomBossEnemy(); }
  static TrapEnemyId GetRandomTrap() { return GetRandomTrapEnemy(); }
};
