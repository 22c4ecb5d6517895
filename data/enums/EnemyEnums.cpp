/*
 * Links enemy sub-kinds to the pooled templates they are spawned from, and draws random sub-kinds.
 * The mapping is arithmetic on enum values, so each run of templates in PoolId must stay
 * consecutive and in the same order as its sub-kinds. A value outside its enum gets a fallback
 * template instead of an error.
 */
#include "data/enums/EnemyEnums.h"

#include "engine/core/Engine.h"

using PoolId = PoolEnums::PoolId;

namespace {
// Does no range check; callers bound the index first.
PoolId Offset(PoolId first, int by) { return static_cast<PoolId>(static_cast<int32_t>(first) + by); }
}  // namespace

PoolId EnemyEnums::GetPoolEnemy(VirusEnemyId id) {
  const int v = static_cast<int>(id);
  // Enemy_3 has value 2 and so maps two places after PoolId::Enemy_1.
  return (v >= 0 && v < VirusEnemySize) ? Offset(PoolId::Enemy_1, v) : PoolId::Enemy;
}

PoolId EnemyEnums::GetPoolEnemy(RockEnemyId id) {
  const int v = static_cast<int>(id);
  return (v >= 0 && v < RockEnemySize) ? Offset(PoolId::Rock_Enemy_1, v) : PoolId::Enemy;
}

PoolId EnemyEnums::GetPoolEnemy(BossEnemyId id) {
  return id == BossEnemyId::Boss_2 ? PoolId::Boss_2 : PoolId::Boss_1;
}

PoolId EnemyEnums::GetPoolEnemy(TrapEnemyId id) {
  // The trap kinds are split in two runs around FxTrapExplode.
  const int v = static_cast<int>(id);
  if (v >= 0 && v <= 9) return Offset(PoolId::TrapEnemy_1, v);
  // Trap_11 has value 10, which becomes offset 0 from TrapEnemy_11; counting on from TrapEnemy_1
  // would land on FxTrapExplode.
  if (v >= 10 && v < TrapEnemySize) return Offset(PoolId::TrapEnemy_11, v - 10);
  return PoolId::TrapEnemy_1;
}

EnemyEnums::VirusEnemyId EnemyEnums::GetRandomVirusEnemy() {
  // The bound is the hand-kept count, so a new sub-kind needs its size constant raised too.
  return static_cast<VirusEnemyId>(engine::Engine::current().random().range(0, VirusEnemySize));
}

EnemyEnums::RockEnemyId EnemyEnums::GetRandomRockEnemy() {
  return static_cast<RockEnemyId>(engine::Engine::current().random().range(0, RockEnemySize));
}

EnemyEnums::BossEnemyId EnemyEnums::GetRandomBossEnemy() {
  return static_cast<BossEnemyId>(engine::Engine::current().random().range(0, BossEnemySize));
}

EnemyEnums::TrapEnemyId EnemyEnums::GetRandomTrapEnemy() {
  return static_cast<TrapEnemyId>(engine::Engine::current().random().range(0, TrapEnemySize));
}
