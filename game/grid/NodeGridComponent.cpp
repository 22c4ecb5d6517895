/*
 * Switches the parts of one grid cell on and off: face, lock, dragged-item icon, highlight and
 * level badge. SetInfo and SetState record what the cell holds and whether it is active, and
 * EnableOutline reads those values, so they must be current before a highlight is requested.
 * Missing child objects are skipped, so a cell can be built with just some of its parts.
 */
#include "game/grid/NodeGridComponent.h"

#include <string>

#include "data/tables/NumberIcon.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/SpriteRenderer.h"

namespace {

void show(engine::Transform* t, bool on) {
  if (t) t->gameObject().setActive(on);
}

}  // namespace

NodeComponent* NodeGridComponent::SetIndex(int xColumn, int yRow) {
  // The base call stores the indexes; the rest just tints the face, with row 0 getting its own
  // colour.
  NodeComponent::SetIndex(xColumn, yRow);
  if (transform_face)
    if (auto* s = transform_face->gameObject().getComponent<engine::SpriteRenderer>())
      s->color = yRow == 0 ? engine::Color::rgba8(120, 72, 60) : engine::Color::rgba8(58, 98, 70);
  return this;
}

void NodeGridComponent::EnableIconItem(int level, const std::string& key) {
  if (!sprite_renderer) return;
  // An empty key falls back to a name built from the level, so level 3 gives "turret_3".
  sprite_renderer->sprite = key.empty() ? "turret_" + std::to_string(level) : key;
  sprite_renderer->color.a = kIconAlpha;
  sprite_renderer->gameObject().setActive(true);
}

void NodeGridComponent::DisableIconItem() {
  if (sprite_renderer) sprite_renderer->gameObject().setActive(false);
}

void NodeGridComponent::EnableIconBack() { show(_TransformIconBack, true); }
void NodeGridComponent::DisableIconBack() { show(_TransformIconBack, false); }

void NodeGridComponent::EnableOutline(int instanceId, int level) {
  // The item being compared must not highlight its own cell, hence the id test next to the level
  // test. A refused call leaves an outline that is already showing untouched.
  if (_Level != level || _InstanceId == instanceId || _IsBusy || !_IsActive || !_TransformOutlineSelect) return;
  _TransformOutlineSelect->gameObject().setActive(true);
  if (auto* s = _TransformOutlineSelect->gameObject().getComponent<engine::SpriteRenderer>()) {
    // An earlier pulse may have stopped at any alpha, so full opacity is restored before the new
    // one starts.
    s->color.a = 1;
    // The old pulse has to end first, or two tweens would write the same alpha.
    outlinePulse_.kill();
    // Alpha runs from 1 to 0.35 and back, 0.35 seconds each way, and repeats without end, so
    // DisableOutline has to kill it.
    outlinePulse_ = engine().subsystem<engine::TweenManager>()
                        .value(1, 0.35f, 0.35, [s](float a) { s->color.a = a; }, this)
                        .setEase(engine::Ease::InOutSine)
                        .setLoops(-1, engine::LoopType::Yoyo);
  }
}

void NodeGridComponent::DisableOutline() {
  outlinePulse_.kill();
  show(_TransformOutlineSelect, false);
}

bool NodeGridComponent::IsOutlined() const {
  return _TransformOutlineSelect && _TransformOutlineSelect->gameObject().activeSelf();
}

bool NodeGridComponent::IsIconShown() const { return sprite_renderer && sprite_renderer->gameObject().activeSelf(); }

void NodeGridComponent::SetInfo(int instanceId, int level) {
  _InstanceId = instanceId;
  _Level = level;
}

void NodeGridComponent::EnableLevel(int level) {
  if (level_badge) level_badge->sprite = _ItemNodeImage ? _ItemNodeImage->GetIcon(level) : "badge_" + std::to_string(level);
  show(transform_level_group, true);
}

void NodeGridComponent::DisableLevel() { show(transform_level_group, false); }

void NodeGridComponent::Enable() {
  gameObject().setActive(true);
  show(transform_lock, false);
  show(transform_face, true);
}

void NodeGridComponent::Disable() { gameObject().setActive(false); }

// The cell object itself is switched on, since Disable may have hidden it. Enable is the way back:
// it removes the lock and shows the face.
void NodeGridComponent::ShowLocked() {
  gameObject().setActive(true);
  show(transform_lock, true);
  DisableLevel();
  DisableOutline();
  DisableIconItem();
}
