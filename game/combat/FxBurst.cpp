#include "game/combat/FxBurst.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/SpriteRenderer.h"

void FxBurst::OnEnable() {
  engine::Transform& t = transform();
  engine::TweenManager& tweens = engine().subsystem<engine::TweenManager>();
  tweens.kill(t);
  t.setLocalScale({from, from, from});
  tweens.scale(t, to, seconds).setEase(engine::Ease::OutQuad);
  if (auto* sprite = getComponent<engine::SpriteRenderer>()) sprite->color.a = 1;
}
