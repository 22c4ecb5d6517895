#pragma once
// Builds the combat half of the game scene: the pooled templates (bullets of
// every level, the enemy sub-kinds, muzzle flashes, damage texts, sparks,
// explosions), the managers (enemies, bullets, effects, camera shake, round
// flow), the spawn and wander points and the death line. Managers already in
// the scene are reused.
#include <vector>

#include "data/pool/PoolRegister.h"
#include "engine/core/Engine.h"
#include "engine/math/Vec.h"

class BulletsManager;
class CameraManager;
class DeathLine;
class EnemyManager;
class GameActionManager;
class LevelPlayerManager;
class PoolManager;
class RoundFlow;

struct CombatLayout {
  engine::Vec3 spawn_centre{0, 7.4f, 0};  // above the top edge
  float spawn_width = 6.0f;
  float spawn_height = 1.0f;
  engine::Vec3 boss_centre{0, 3.0f, 0};
  float boss_narrowing = 2.0f;
  float death_line_y = -1.0f;
  float death_line_width = 9.0f;
  float hit_top = 0;  // enemies take hits below this height; 0: the top edge
  int warm_bullets = 8;  // copies of each bullet level made in advance
  int warm_enemies = 2;  // copies of each enemy sub-kind
  int warm_effects = 8;
  bool enemies_expand = true;
};

class CombatScene {
 public:
  static constexpr int kFirstRocketLevel = 25;

  struct Parts {
    PoolManager* pools = nullptr;
    EnemyManager* enemies = nullptr;
    BulletsManager* bullets = nullptr;
    GameActionManager* actions = nullptr;
    CameraManager* camera = nullptr;
    RoundFlow* flow = nullptr;
    LevelPlayerManager* level_panel = nullptr;
    DeathLine* death_line = nullptr;
  };

  static Parts Build(engine::Engine& engine, engine::Transform* parent, const CombatLayout& layout = {});
  static std::vector<PoolRegister::PoolData> Templates(const CombatLayout& layout);
};
