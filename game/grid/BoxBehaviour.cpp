/*
 * Drops a box onto its cell and lets it open once, with IsReady as the gate between the landing
 * and the tap.
 */
#include "game/grid/BoxBehaviour.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/SpriteRenderer.h"

NodeComponent* BoxBehaviour::SetPosition(engine::Vec3 position) {
  IsReady = false;
  auto& tweens = engine().subsystem<engine::TweenManager>();
  // Stops an earlier fall, whose completion could otherwise mark the box ready too soon.
  tweens.kill(transform());
  transform().setLocalScale(engine::Vec3::one());
  // A target y of 1 starts the fall at 4.
  transform().setPosition({position.x, position.y + kFallHeight, position.z});
  tweens.move(transform(), position, kFallSeconds)
      .setEase(engine::Ease::OutBack)
      .onComplete([this] {
        // Set before the callback, so a landing handler may already open the box.
        IsReady = true;
        if (onLanded) onLanded(*this);
      });
  return this;
}

void BoxBehaviour::SetIcon(BoxEnums::BoxId id) {
  _BoxId = id;
  if (!_SpriteBox) return;
  const std::string icon = _BoxData ? _BoxData->GetIcon(id) : std::string();
  _SpriteBox->sprite = icon.empty() ? "box" : icon;
}

void BoxBehaviour::UnBox() {
  if (!IsReady) return;
  IsReady = false;  // opened once
  if (onOpen) onOpen(*this);
}
