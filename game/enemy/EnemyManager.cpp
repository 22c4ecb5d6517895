/*
 * Spawns enemies on a timer, moves them in Update, places them in LateUpdate and advances waves
 * and rounds. The counters decide what may spawn and when a wave is cleared; this class supplies
 * the objects and saves the round. An enemy leaves through AlterDestroyEnemy, which counts it and
 * may close the wave, or through AlterRefreshEnemy, which reports it as slipped. The enemy list
 * and `size` must change together, since the loops index the list by `size`.
 */
#include "game/enemy/EnemyManager.h"

#include <algorithm>

#include "data/enums/TutorialEnums.h"
#include "data/pool/PoolManager.h"
#include "data/save/PlayerData.h"
#include "data/tables/GameTables.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/combat/CombatRandom.h"
#include "game/enemy/BossEnemy.h"
#include "game/enemy/RockEnemy.h"
#include "game/enemy/TrapEnemy.h"
#include "game/enemy/VirusEnemy.h"

namespace {
const WaveEnemyDataGroup& Waves() { return GameTables::Get().WaveEnemyDataGroup; }
}  // namespace

void EnemyManager::OnSingletonAwake() { IEnemy.reserve(64); }

void EnemyManager::Start() {
  time_instance_enemy = 0.5f;
  if (transform_start_instance_enemy) default_position_instance_enemy = transform_start_instance_enemy->position();
  counters.current_wave_index = 1;
  counters.current_wave_level = 1;
  counters.current_enemy_id = EnemyId::None;
  // A supplied is_tutorial_completed replaces the saved state altogether. Otherwise the size test
  // comes first, so a saved list too short to hold this tutorial counts as not completed.
  IsReady = is_tutorial_completed ? is_tutorial_completed() : PlayerData::TutorialId.size() > static_cast<size_t>(TutorialEnums::TutorialId::HowToPlayGame) &&
            PlayerData::IsTutorialCompleted(TutorialEnums::TutorialId::HowToPlayGame);
  RefreshData();
  RefreshLevelRound();
}

void EnemyManager::RefreshData() { counters.RefreshData(Waves(), PlayerData::LevelRound); }
void EnemyManager::RefreshLevelRound() { counters.RefreshLevelRound(PlayerData::LevelRound); }

void EnemyManager::Update() {
  if (!IsReady) return;
  for (int i = 0; i < size; ++i) IEnemy[static_cast<size_t>(i)]->IUpdate();
  // A full screen also halts the spawn timer, which goes on from where it stood once there is
  // room.
  if (size >= counters.MaxEnemyOnScreen) return;
  current_time_instance_enemy += engine().clock().deltaTime();
  // The timer restarts only on a spawn, so time spent while CanSpawn() refuses still counts and
  // the next enemy can come as soon as it agrees.
  if (current_time_instance_enemy > time_instance_enemy && counters.CanSpawn()) {
    current_time_instance_enemy = 0;
    InstanceEnemy(counters.current_enemy_id);
  }
}

void EnemyManager::LateUpdate() {
  // An enemy that leaves the list moves the next one into its place; that one waits for the next frame.
  for (int i = 0; i < size; ++i) IEnemy[static_cast<size_t>(i)]->IRenderer();
}

void EnemyManager::Register(::IEnemy* enemy) {
  IEnemy.push_back(enemy);
  ++size;
}

void EnemyManager::UnRegister(::IEnemy* enemy) {
  auto it = std::find(IEnemy.begin(), IEnemy.end(), enemy);
  // An enemy not in the list is ignored; lowering `size` for it would leave the last entry out of
  // both loops.
  if (it == IEnemy.end()) return;
  IEnemy.erase(it);
  --size;
}

void EnemyManager::InstanceEnemy(EnemyId id) {
  // EnemyId::None and every other value not named below spawn a virus.
  EnemyId kind = EnemyId::Virus;
  if (id == EnemyId::Rock || id == EnemyId::Boss || id == EnemyId::Trap) kind = id;
  const bool supplied = SpawnOne(kind);
  counters.AfterSpawn(PlayerData::LevelRound);
  // A spawn the pool cannot supply counts as destroyed, with the same clear check.
  if (!supplied) {
    // Without this the wave could never fill its total: with 10 enemies, 9 destroyed and 1 not
    // supplied, the count still reaches 10 and the wave closes.
    ++counters.current_number_enemy_destroyed;
    OnCounted(counters.current_number_enemy_destroyed >= counters.total_enemy_in_the_wave);
  }
}

bool EnemyManager::SpawnOne(EnemyId kind) {
  // Sub-kinds are drawn from this engine's random source.
  engine::Random& random = CombatRandom::Of(engine());
  PoolEnums::PoolId pool_id;
  switch (kind) {
    case EnemyId::Rock:
      pool_id = EnemyEnums::GetPoolEnemy(static_cast<EnemyEnums::RockEnemyId>(random.range(0, EnemyEnums::RockEnemySize)));
      break;
    case EnemyId::Boss:
      pool_id = EnemyEnums::GetPoolEnemy(static_cast<EnemyEnums::BossEnemyId>(random.range(0, EnemyEnums::BossEnemySize)));
      break;
    case EnemyId::Trap:
      pool_id = EnemyEnums::GetPoolEnemy(static_cast<EnemyEnums::TrapEnemyId>(random.range(0, EnemyEnums::TrapEnemySize)));
      break;
    default:
      pool_id = EnemyEnums::GetPoolEnemy(static_cast<EnemyEnums::VirusEnemyId>(random.range(0, EnemyEnums::VirusEnemySize)));
      break;
  }
  PoolManager* pools = PoolManager::InstanceIn(engine());
  engine::GameObject* object = pools ? pools->GetPools(pool_id, false) : nullptr;
  // Counted before the object is checked, so a failed spawn uses up its place in the wave and is
  // not tried again.
  ++counters.current_size_enemy_instanced_during_waves;
  EnemyBehaviour* enemy = object ? object->getComponent<EnemyBehaviour>() : nullptr;
  if (!enemy) return false;
  // The object must go back to the pool it was drawn from, and the sub-kind is known only here.
  enemy->pool_id = pool_id;
  position_instance_enemy = kind == EnemyId::Boss ? GetVisiblePosition() : GetRandomPosition();
  enemy->Init(position_instance_enemy);
  Register(enemy);
  // Activated last, so that anything run on enabling finds the new position, hit points and list
  // entry, not those of the last use.
  object->setActive(true);
  return true;
}

void EnemyManager::AlterDestroyEnemy(::IEnemy* enemy) {
  // Taken off the list before counting, so the enemy is already gone when its destruction closes
  // the wave.
  UnRegister(enemy);
  if (counters.CountDestroyed(enemy->GetEnemyId())) OnCounted(true);
}

void EnemyManager::OnCounted(bool cleared) {
  if (!cleared) return;
  // True means that the whole round is done, not just a wave level. The round is raised and saved
  // before the refreshes below, which then set the counters up for the new round.
  if (counters.CloseWaveLevel(Waves())) {
    ++PlayerData::LevelRound;
    PlayerData::SaveLevelRound();
    PlayerData::SaveHighLevelRound();
    if (on_round_cleared) on_round_cleared();
  }
  RefreshData();
  RefreshLevelRound();
}

void EnemyManager::AlterRefreshEnemy(::IEnemy* enemy) {
  UnRegister(enemy);
  counters.Slipped();
}

// Empties the field without touching the counters, so no wave closes and no round is gained.
void EnemyManager::RemoveLevel() {
  // Remove() returns the object to its pool without touching the list.
  for (::IEnemy* enemy : IEnemy) enemy->Remove();
  IEnemy.clear();
  size = 0;
}

void EnemyManager::ReloadLevel(int level_wave) {
  // Only the current round or an earlier one can be loaded: in round 12 a request for 10 is taken
  // and one for 13 is ignored. Enemies on the field stay; RemoveLevel clears those.
  if (PlayerData::LevelRound < level_wave) return;
  PlayerData::LevelRound = level_wave;
  PlayerData::SaveLevelRound();
  PlayerData::SaveHighLevelRound();
  counters.Reload(Waves(), PlayerData::LevelRound);
}

// The ranges are full widths centred on the default position, so a width of 4 spreads x by 2 to
// each side.
engine::Vec3 EnemyManager::GetRandomPosition() {
  engine::Random& random = CombatRandom::Of(engine());
  const float w = max_range_x_instance_enemy_position, h = max_range_y_instance_enemy_position;
  return {default_position_instance_enemy.x + random.range(-w / 2, w / 2),
          default_position_instance_enemy.y + random.range(-h / 2, h / 2), default_position_instance_enemy.z};
}

engine::Vec3 EnemyManager::GetVisiblePosition() {
  engine::Random& random = CombatRandom::Of(engine());
  // Narrower than GetRandomPosition by the edge zone: a width of 4 and a zone of 1 give 1.5 to
  // each side instead of 2.
  const float w = (max_range_x_instance_enemy_position - range_x_position_change_direction) / 2;
  const float h = max_range_y_instance_enemy_position;
  return {default_position_instance_enemy.x + random.range(-w, w),
          default_position_instance_enemy.y + random.range(-h / 2, h / 2), default_position_instance_enemy.z};
}

engine::Vec3 EnemyManager::GetMiddlePositionScreenEnemy() const {
  return transform_middle_position_enemy ? transform_middle_position_enemy->position() : engine::Vec3{};
}
