/*
 * Plays a pooled effect by resetting the whole transform and then starting overlapping tweens, the
 * last of which hands the object back to its pool.
 */
#include "game/grid/FxGridBurst.h"

#include "data/pool/PoolManager.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/SpriteRenderer.h"

void FxGridBurst::Play(engine::Vec3 position) {
  auto& tweens = engine().subsystem<engine::TweenManager>();
  // Tweens left from an earlier use would keep moving the reused object.
  tweens.kill(transform());
  transform().setPosition(position);
  transform().setLocalScale(engine::Vec3::one() * fromScale);
  transform().setLocalRotationZ(0);
  tweens.scale(transform(), toScale, seconds * 0.5).setEase(engine::Ease::OutBack);
  tweens.localRotate(transform(), spinDegrees, seconds, engine::RotateMode::Beyond360);
  if (!sprite) return;
  sprite->color.a = 1;
  engine::SpriteRenderer* s = sprite;
  // With 0.45 seconds, the pop takes the first 0.225 and the fade the second, so the fade ends
  // together with the spin.
  tweens.value(1, 0, seconds * 0.5, [s](float a) { s->color.a = a; }, this)
      .setDelay(seconds * 0.5)
      .setEase(engine::Ease::InQuad)
      .onComplete([this] {
    if (PoolManager* pool = PoolManager::InstanceIn(engine())) pool->SetPools(poolId, &gameObject());
  });
}
