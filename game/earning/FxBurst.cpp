/*
 * Each enable restarts the flash at scale 0.3 and full opacity; it grows to 1.2 while its alpha
 * falls to 0.
 */
#include "game/earning/FxBurst.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/SpriteRenderer.h"

void FxBurst::OnEnable() {
  auto& tweens = engine().subsystem<engine::TweenManager>();
  engine::Transform& t = transform();
  // A scale tween left from the last use would fight the new one.
  tweens.kill(t);
  t.setLocalScale({0.3f, 0.3f, 1});
  tweens.scale(t, 1.2f, kSeconds).setEase(engine::Ease::OutQuad);
  if (auto* sprite = gameObject().getComponent<engine::SpriteRenderer>()) {
    sprite->color.a = 1;
    tweens.value(1.0f, 0.0f, kSeconds, [sprite](float a) { sprite->color.a = a; }, this);
  }
}
