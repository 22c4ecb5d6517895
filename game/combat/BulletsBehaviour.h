#pragma once
// A pooled bullet. The bullet loop steps it by a fixed distance per step with
// one box cast over that distance, so nothing thin is passed through at any
// speed; meeting an object with the enemy tag ends its flight in OnHit.
#include <string>

#include "data/enums/LayerEnums.h"
#include "data/enums/PoolEnums.h"
#include "data/tables/BulletsData.h"
#include "engine/math/Vec.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/combat/IBullets.h"

class BulletsBehaviour : public engine::Behaviour, public IBullets {
 public:
  static constexpr float kStepScale = 0.02f;    // distance per step per unit of speed
  static constexpr float kTopLimit = 11.0f;      // above the screen: back to the pool
  static constexpr float kRadiansPerDegree = 0.01745329f;

  engine::SpriteRenderer* sprite_renderer = nullptr;
  engine::Vec2 box_cast_size_renderer{0.2f, 0.4f};
  BulletsData BulletsProperty;
  bool IsRenderer = false;
  bool IsUpdate = false;
  bool IsRegister = false;
  engine::Vec3 position{};
  float rotation = 0;  // degrees about the view axis
  engine::RaycastHit2D rayCastHit2D;
  engine::Collider2D* transform_enemy = nullptr;
  engine::Vec2 vector_forward{0, 1};
  float speed_moving = 0;
  std::string enemy_tag;
  int level_weapon = 0;
  double damage = 0;
  int damage_unit = 0;
  bool IsCritDamage = false;
  PoolEnums::PoolId pool_id = PoolEnums::PoolId::Bullet_1;

  void Init(engine::Vec3 position_start, engine::Vec3 angle_start, const std::string& tag_enemy,
            int level_weapon_upgrade);
  void Register() override;
  void UnRegister() override;
  void IUpdate() override;
  void IRenderer() override;
  virtual void OnHit(engine::Vec3 hit_position) = 0;
  void ReturnToPools();

  void Awake() override;

 protected:
  // The cast sees the enemy layer only, so a collider on the way (a turret at
  // the muzzle, the death line) never hides an enemy behind it.
  static constexpr engine::LayerMask kEnemyMask = engine::LayerMask::of({LayerEnums::Enemy});
  // Computes this hit's damage into damage, damage_unit and IsCritDamage.
  void ComputeDamage();
  // The floating text of the last hit at a position (critical style when critical).
  void ShowDamageText(engine::Vec3 at);

};
