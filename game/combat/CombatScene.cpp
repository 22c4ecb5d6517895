/*
 * Builds the objects of a fight in code. Templates describes each pooled kind as a pool id, a
 * factory for one copy, a warm count and an expand flag, and the Make helpers assemble those
 * copies. Build finds or creates the pool manager, hands the templates to a PoolRegister, and then
 * adds the managers, the spawn and wander points and the death line, all wired together from the
 * layout. The Parts it returns only point into the scene.
 */
#include "game/combat/CombatScene.h"

#include <fmt/format.h>

#include <string>

#include "data/enums/LayerEnums.h"
#include "data/pool/PoolComponent.h"
#include "data/pool/PoolManager.h"
#include "data/tables/GameTables.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/WorldText.h"
#include "engine/view/Camera.h"
#include "game/combat/BulletsManager.h"
#include "game/combat/CameraManager.h"
#include "game/combat/FxBurst.h"
#include "game/combat/FxTextDamage.h"
#include "game/combat/GameActionManager.h"
#include "game/combat/NormalBullet.h"
#include "game/combat/RockBullet.h"
#include "game/enemy/BossEnemy.h"
#include "game/enemy/DeathLine.h"
#include "game/enemy/EnemyManager.h"
#include "game/enemy/RockEnemy.h"
#include "game/enemy/RoundFlow.h"
#include "game/enemy/TrapEnemy.h"
#include "game/enemy/VirusEnemy.h"
#include "game/level/LevelPlayerManager.h"

using PoolId = PoolEnums::PoolId;
using engine::GameObject;
using engine::Transform;

namespace {

// Bullets sort above enemies, effects above both and damage texts on top. An enemy's value text
// uses kEnemySorting + 1, which keeps it over its own sprite and still below the bullets.
constexpr int kEnemySorting = 20;
constexpr int kBulletSorting = 30;
constexpr int kFxSorting = 40;
constexpr int kTextSorting = 110;

// The first sub-kind has the bare name and the others count from 2: "enemy_rock" with index 0
// stays as it is, with index 1 it becomes "enemy_rock_2".
std::string SubKindSprite(const char* kind, int index) {
  return index == 0 ? std::string(kind) : fmt::format("{}_{}", kind, index + 1);
}

// Relies on the ids after `first` being consecutive in the enum. An id inserted inside such a run
// would shift the later kinds to the wrong pools.
PoolId Offset(PoolId first, int i) { return static_cast<PoolId>(static_cast<int>(first) + i); }

// Level 1 is its own case, so Bullet_1 need not stand next to Bullet_2. Level 2 gives offset 0 and
// level 30 gives offset 28.
PoolId BulletPool(int level) { return level == 1 ? PoolId::Bullet_1 : Offset(PoolId::Bullet_2, level - 2); }

// Builds one enemy copy: sprite, body, collider and a child text for its value. The radius is half
// the side for every shape, so 0.45 gives a sprite 0.9 wide and a circle or box of the same
// extent. `sprite` names the object first and is moved into the renderer only afterwards.
template <class Kind>
GameObject& MakeEnemy(engine::Engine& e, Transform* parent, std::string sprite, float radius, bool box,
                      engine::Color tint) {
  GameObject& go = e.createObject(sprite, parent);
  go.setTag("Enemy");
  auto& renderer = go.addComponent<engine::SpriteRenderer>();
  renderer.sprite = std::move(sprite);
  renderer.size = {radius * 2, radius * 2};
  renderer.sortingOrder = kEnemySorting;
  renderer.color = tint;
  go.addComponent<engine::Rigidbody2D>();
  engine::Collider2D* collider = nullptr;
  if (box) {
    auto& c = go.addComponent<engine::BoxCollider2D>();
    c.size = {radius * 2, radius * 2};
    collider = &c;
  } else {
    auto& c = go.addComponent<engine::CircleCollider2D>();
    c.radius = radius;
    collider = &c;
  }
  // Bullets cast against this layer only and then compare the tag, so an enemy needs both to be
  // hit.
  collider->layer = LayerEnums::Enemy;
  GameObject& hp = e.createObject("Hp", &go.transform());
  auto& text = hp.addComponent<engine::WorldText>();
  text.fontSize = 0.36f;
  text.sortingOrder = kEnemySorting + 1;
  // Added once the sprite, body, collider and text are in place. EnemyValue is handed over only
  // after addComponent has returned.
  Kind& enemy = go.addComponent<Kind>();
  enemy.EnemyValue = &text;
  return go;
}

GameObject& MakeBurst(engine::Engine& e, Transform* parent, PoolId id, const char* sprite, float size,
                      engine::Color tint, float seconds, float from, float to) {
  GameObject& go = e.createObject(sprite, parent);
  auto& renderer = go.addComponent<engine::SpriteRenderer>();
  renderer.sprite = sprite;
  renderer.size = {size, size};
  renderer.color = tint;
  renderer.sortingOrder = kFxSorting;
  auto& burst = go.addComponent<FxBurst>();
  burst.from = from;
  burst.to = to;
  burst.seconds = seconds;
  // The same `seconds` sets the growth time in FxBurst and the time given to the pool component,
  // so the two must change together or the effect is cut short or lingers at full size.
  go.addComponent<PoolComponent>(id, seconds);
  return go;
}

// Has no PoolComponent, unlike the bursts: FxTextDamage returns itself to the pool `id` when its
// rise ends.
GameObject& MakeText(engine::Engine& e, Transform* parent, PoolId id, bool critical) {
  GameObject& go = e.createObject(critical ? "FxTextCritDamage" : "FxTextDamage", parent);
  auto& text = go.addComponent<engine::WorldText>();
  text.fontSize = critical ? 0.5f : 0.34f;
  text.color = critical ? engine::Color::rgba8(255, 214, 64) : engine::Color::white();
  text.sortingOrder = kTextSorting;
  auto& fx = go.addComponent<FxTextDamage>();
  fx.text = &text;
  fx.PoolId = id;
  return go;
}

// An instance already in the engine is returned as it is, wherever it sits; `parent` and `name`
// matter only when a new one is made.
template <class T>
T& Ensure(engine::Engine& e, Transform* parent, const char* name) {
  if (T* existing = T::InstanceIn(e)) return *existing;
  return e.createObject(name, parent).template addComponent<T>();
}

}  // namespace

// Creates no objects itself. The factories run later, so they hold their level, index or id by
// value and never refer to this function's locals.
std::vector<PoolRegister::PoolData> CombatScene::Templates(const CombatLayout& layout) {
  std::vector<PoolRegister::PoolData> data;
  // Bullets: a glowing capsule whose colour follows the level, rockets from the top levels.
  for (int level = 1; level <= 30; ++level) {
    // Levels 1 to 24 are plain bullets, 25 to 30 rockets.
    const bool rocket = level >= kFirstRocketLevel;
    data.push_back({BulletPool(level),
                    [level, rocket](engine::Engine& e, Transform* parent) -> GameObject* {
                      GameObject& go = e.createObject(fmt::format("Bullet_{}", level), parent);
                      auto& renderer = go.addComponent<engine::SpriteRenderer>();
                      renderer.sprite = rocket ? "rocket" : fmt::format("bullet_{}", level);
                      // Plain bullets widen slowly with the level, from 0.164 at level 1 to 0.256
                      // at level 24; rockets are all 0.3 wide. The height is twice the width.
                      const float width = rocket ? 0.3f : 0.16f + 0.004f * static_cast<float>(level);
                      renderer.size = {width, width * 2};
                      renderer.sortingOrder = kBulletSorting;
                      BulletsBehaviour* bullet = nullptr;
                      if (rocket) bullet = &go.addComponent<RockBullet>();
                      else bullet = &go.addComponent<NormalBullet>();
                      bullet->sprite_renderer = &renderer;
                      // Replaces the default cast box with the size of this sprite, so a change to
                      // the sprite's size belongs here too.
                      bullet->box_cast_size_renderer = {width, width * 2};
                      return &go;
                    },
                    layout.warm_bullets, true});
  }
  auto enemy = [&](PoolId id, auto make) { data.push_back({id, make, layout.warm_enemies, layout.enemies_expand}); };
  for (int i = 0; i < EnemyEnums::VirusEnemySize; ++i)
    enemy(Offset(PoolId::Enemy_1, i), [i](engine::Engine& e, Transform* parent) -> GameObject* {
      GameObject& go = MakeEnemy<VirusEnemy>(e, parent, SubKindSprite("enemy_virus", i), 0.4f, false,
                                             engine::Color::white());
      // The index serves as sub-kind id, sprite number and offset from the first pool id, so the
      // two enums must keep the same order.
      go.getComponent<VirusEnemy>()->_VirusEnemyId = static_cast<EnemyEnums::VirusEnemyId>(i);
      return &go;
    });
  for (int i = 0; i < EnemyEnums::RockEnemySize; ++i)
    enemy(Offset(PoolId::Rock_Enemy_1, i), [i](engine::Engine& e, Transform* parent) -> GameObject* {
      GameObject& go = MakeEnemy<RockEnemy>(e, parent, SubKindSprite("enemy_rock", i), 0.45f, false,
                                            engine::Color::white());
      go.getComponent<RockEnemy>()->_RockEnemyId = static_cast<EnemyEnums::RockEnemyId>(i);
      return &go;
    });
  // Listed one by one, so the boss ids need not be consecutive. The list must have at least
  // BossEnemySize entries.
  const PoolId bosses[] = {PoolId::Boss_1, PoolId::Boss_2, PoolId::Boss_3};
  for (int i = 0; i < EnemyEnums::BossEnemySize; ++i)
    enemy(bosses[i], [i](engine::Engine& e, Transform* parent) -> GameObject* {
      GameObject& go = MakeEnemy<BossEnemy>(e, parent, SubKindSprite("enemy_boss", i), 0.9f, false,
                                            engine::Color::white());
      go.getComponent<BossEnemy>()->_BossEnemyId = static_cast<EnemyEnums::BossEnemyId>(i);
      return &go;
    });
  for (int i = 0; i < EnemyEnums::TrapEnemySize; ++i) {
    // The pool id comes from the mapping in EnemyEnums, not from an offset as for the viruses and
    // rocks.
    const PoolId id = EnemyEnums::GetPoolEnemy(static_cast<EnemyEnums::TrapEnemyId>(i));
    enemy(id, [i](engine::Engine& e, Transform* parent) -> GameObject* {
      // Fourteen traps in the three shades of the catalogue, told apart by tint too.
      const engine::Color tint = engine::Color{1.0f - 0.03f * static_cast<float>(i), 1.0f, 1.0f, 1.0f};
      // Traps three apart share a picture: trap 1 and trap 4 both use "enemy_trap_2", with red at
      // 0.97 and 0.88.
      GameObject& go = MakeEnemy<TrapEnemy>(e, parent, SubKindSprite("enemy_trap", i % 3), 0.5f, true, tint);
      go.getComponent<TrapEnemy>()->_TrapEnemyId = static_cast<EnemyEnums::TrapEnemyId>(i);
      return &go;
    });
  }
  // The factory copies these arguments, but `sprite` is copied as a pointer, so it must be a
  // literal or other text that outlives the pools.
  auto fx = [&](PoolId id, const char* sprite, float size, engine::Color tint, float seconds, float from, float to) {
    data.push_back({id,
                    [=](engine::Engine& e, Transform* parent) -> GameObject* {
                      return &MakeBurst(e, parent, id, sprite, size, tint, seconds, from, to);
                    },
                    layout.warm_effects, true});
  };
  // After the tint come the life in seconds and the first and last scale: the muzzle flash is 0.45
  // wide and grows from 0.27 to 0.495 in 0.08 s.
  fx(PoolId::Muzzle, "fx_muzzle", 0.45f, engine::Color::rgba8(255, 236, 150), 0.08f, 0.6f, 1.1f);
  fx(PoolId::FxExplodeNormalBullet, "fx_spark", 0.5f, engine::Color::rgba8(255, 250, 210), 0.2f, 0.3f, 1.0f);
  fx(PoolId::FxExplodeRocketBullet, "fx_rocket", 1.6f, engine::Color::rgba8(255, 150, 60), 0.35f, 0.3f, 1.2f);
  fx(PoolId::FxVirusExplode, "fx_virus", 1.2f, engine::Color::rgba8(140, 255, 140), 0.35f, 0.4f, 1.3f);
  fx(PoolId::FxTrapExplode, "fx_trap", 1.5f, engine::Color::rgba8(255, 120, 90), 0.4f, 0.4f, 1.4f);
  for (bool critical : {false, true}) {
    const PoolId id = critical ? PoolId::FxTextCritDamage : PoolId::FxTextDamage;
    // Texts are warmed with twice the effect count, 16 of each style by default.
    data.push_back({id,
                    [id, critical](engine::Engine& e, Transform* parent) -> GameObject* {
                      return &MakeText(e, parent, id, critical);
                    },
                    layout.warm_effects * 2, true});
  }
  return data;
}

CombatScene::Parts CombatScene::Build(engine::Engine& engine, Transform* parent, const CombatLayout& layout) {
  Parts parts;
  // Comes before the PoolRegister below, so a pool manager exists by the time the templates are
  // handed over.
  parts.pools = &Ensure<PoolManager>(engine, parent, "PoolManager");
  // Managers are reused, but this root, the two points and the death line are made anew on each
  // call.
  GameObject& root = engine.createObject("Combat", parent);
  Transform* r = &root.transform();
  root.addComponent<PoolRegister>(Templates(layout));

  parts.bullets = &Ensure<BulletsManager>(engine, r, "BulletsManager");
  parts.actions = &Ensure<GameActionManager>(engine, r, "GameActionManager");
  parts.camera = &Ensure<CameraManager>(engine, r, "CameraManager");
  parts.flow = &Ensure<RoundFlow>(engine, r, "RoundFlow");
  parts.level_panel = &Ensure<LevelPlayerManager>(engine, r, "LevelPlayerManager");

  GameObject& spawn = engine.createObject("EnemySpawn", r);
  spawn.transform().setPosition(layout.spawn_centre);
  GameObject& middle = engine.createObject("BossWander", r);
  middle.transform().setPosition(layout.boss_centre);
  EnemyManager& enemies = Ensure<EnemyManager>(engine, r, "EnemyManager");
  // These settings also overwrite those of an enemy manager that was already in the scene.
  enemies.transform_start_instance_enemy = &spawn.transform();
  enemies.transform_middle_position_enemy = &middle.transform();
  enemies.max_range_x_instance_enemy_position = layout.spawn_width;
  enemies.max_range_y_instance_enemy_position = layout.spawn_height;
  enemies.range_x_position_change_direction = layout.boss_narrowing;
  // The callback keeps this pointer and not a reference to `parts`, a local of this call. The
  // round flow must live as long as the enemy manager can report a cleared round.
  RoundFlow* flow = parts.flow;
  enemies.on_round_cleared = [flow] { flow->EnableNextGame(); };
  const engine::Camera& camera = engine.subsystem<engine::Camera>();
  // Copies the camera's half sizes as they are now, so the camera must be set up before Build is
  // called.
  enemies.edges = {camera.halfWidth(), camera.halfHeight(), layout.hit_top};
  parts.enemies = &enemies;

  GameObject& line = engine.createObject("DeathLine", r);
  line.setTag("DeathBox");
  line.transform().setPosition({0, layout.death_line_y, 0});
  auto& trigger = line.addComponent<engine::BoxCollider2D>();
  trigger.size = {layout.death_line_width, 0.1f};
  trigger.isTrigger = true;
  auto& look = line.addComponent<engine::SpriteRenderer>();
  look.sprite = "square";
  // The visible bar is thinner than the trigger, 0.04 against 0.1, and sorts below the enemies.
  look.size = {layout.death_line_width, 0.04f};
  look.color = engine::Color::rgba8(255, 90, 90, 150);
  look.sortingOrder = 5;
  parts.death_line = &line.addComponent<DeathLine>();
  return parts;
}
