/*
 * Connects a collider to the physics subsystem: enabling registers it, disabling removes it, and
 * moves or shape changes in between queue it for a refresh.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

const std::string& Collider2D::tag() const { return gameObject().tag(); }

bool Collider2D::compareTag(Tag t) const { return gameObject().compareTag(t); }

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // Starts at the collider's own object, so a body there wins over one on a parent.
  for (Transform* t = &transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().getComponent<Rigidbody2D>()) return rb;
  return nullptr;
}

bool Collider2D::isQueryable() const {
  return alive() && !pendingDestroy() && !gameObject().pendingDestroy() && isActiveAndEnabled();
}

void Collider2D::shapeChanged() {
  // Null while unregistered, when there is nothing to refresh.
  if (physics_) physics_->queue(*this);
}

void Collider2D::transformChanged() {
  if (physics_) physics_->queue(*this);
}

Vec2 Collider2D::worldCenter() const { return transform().transformPoint(Vec3(offset)).xy(); }

void Collider2D::OnEnable() { engine().subsystem<Physics2D>().add(*this); }

void Collider2D::OnDisable() {
  // Only looks the subsystem up, so disabling tolerates its absence.
  if (auto* p = engine().findSubsystem<Physics2D>()) p->remove(*this);
}

}  // namespace engine
