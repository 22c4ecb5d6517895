/*
 * Plays one floating number on a pooled object: Init restarts it with new text, and the end of the
 * rise hands it back.
 */
#include "game/combat/FxTextDamage.h"

#include "data/pool/PoolManager.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"

void FxTextDamage::Awake() {
  if (!text) text = getComponent<engine::WorldText>();
  if (text) text->text.reserve(32);
}

void FxTextDamage::Init(engine::Vec3 position, std::string_view value) {
  if (text) text->text.assign(value);
  engine::Transform& t = transform();
  engine::TweenManager& tweens = engine().subsystem<engine::TweenManager>();
  // A reused text may still have tweens running; an old rise left alive could return the object in
  // the middle of the new show.
  pop_.kill();
  rise_.kill();
  t.setPosition(position);
  t.setLocalScale({0.5f, 0.5f, 0.5f});
  pop_ = tweens.scale(t, 1.0f, kDuration).setEase(engine::Ease::OutBack);
  rise_ = tweens.move(t, {position.x, position.y + 1.0f, position.z}, kDuration).onComplete([this] {
    if (PoolManager* pool = PoolManager::InstanceIn(engine())) pool->SetPools(PoolId, &gameObject());
    else gameObject().setActive(false);
  });
}
