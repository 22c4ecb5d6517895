#pragma once
// Spawns the enemies of the wave table, moves them in two passes per frame
// (movement while ready; placing always) and counts them through the wave
// levels of a level round. Counting rules: WaveCounters.
#include <functional>
#include <vector>

#include "data/tables/WaveCounters.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/math/Vec.h"
#include "engine/scene/Transform.h"
#include "game/enemy/IEnemy.h"
#include "game/enemy/ScreenEdges.h"

class EnemyManager : public engine::SingletonBehaviour<EnemyManager> {
 public:
  using EnemyId = EnemyEnums::EnemyId;

  engine::Transform* transform_start_instance_enemy = nullptr;
  engine::Transform* transform_middle_position_enemy = nullptr;
  float max_range_x_instance_enemy_position = 6.0f;
  float max_range_y_instance_enemy_position = 1.0f;
  float range_x_position_change_direction = 2.0f;
  std::vector<::IEnemy*> IEnemy;
  int size = 0;
  WaveCounters counters;
  float current_time_instance_enemy = 0;
  float time_instance_enemy = 0.5f;
  engine::Vec3 position_instance_enemy{};
  engine::Vec3 default_position_instance_enemy{};
  bool IsReady = false;

  ScreenEdges edges;
  // Called when the last wave level of a round is cleared (the next-round sequence).
  std::function<void()> on_round_cleared;
  // Whether the first tutorial step is done (the enemies wait until it is); the saved state without it.
  std::function<bool()> is_tutorial_completed;

  void Register(::IEnemy* enemy);
  void UnRegister(::IEnemy* enemy);
  void InstanceEnemy(EnemyId id);
  void AlterDestroyEnemy(::IEnemy* enemy);
  void AlterRefreshEnemy(::IEnemy* enemy);
  void AlterRemoveEnemy(::IEnemy*) {}
  void RemoveLevel();
  void ReloadLevel(int level_wave);
  void RefreshSateGame(bool is_ready) { IsReady = is_ready; }
  void RefreshData();
  void RefreshLevelRound();
  engine::Vec3 GetRandomPosition();
  engine::Vec3 GetVisiblePosition();
  engine::Vec3 GetMiddlePositionScreenEnemy() const;
  float GetRangeChangeXPosition() const { return range_x_position_change_direction; }

  void Start() override;
  void Update() override;
  void LateUpdate() override;

 protected:
  void OnSingletonAwake() override;

 private:
  // One enemy of a kind from its pool; false when the pool had none.
  bool SpawnOne(EnemyId kind);
  void OnCounted(bool cleared);
};
