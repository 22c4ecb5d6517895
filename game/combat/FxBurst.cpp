/*
 * Restarts the growth each time a pooled effect is enabled, killing the last tween first so that
 * two never pull on the same scale.
 */
#include "game/combat/FxBurst.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/SpriteRenderer.h"

void FxBurst::OnEnable() {
  engine::Transform& t = transform();
  engine::TweenManager& tweens = engine().subsystem<engine::TweenManager>();
  grow_.kill();
  t.setLocalScale({from, from, from});
  grow_ = tweens.scale(t, to, seconds).setEase(engine::Ease::OutQuad);
  if (auto* sprite = getComponent<engine::SpriteRenderer>()) sprite->color.a = 1;
}
