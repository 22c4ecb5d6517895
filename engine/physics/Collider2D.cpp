#include "engine/physics/Collider2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

const std::string& Collider2D::tag() const { return gameObject().tag(); }

Rigidbody2D* Collider2D::attachedRigidbody() const {
  for (Transform* t = &transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().getComponent<Rigidbody2D>()) return rb;
  return nullptr;
}

bool Collider2D::isQueryable() const {
  return alive() && !pendingDestroy() && !gameObject().pendingDestroy() && isActiveAndEnabled();
}

Vec2 Collider2D::worldCenter() const { return transform().transformPoint(Vec3(offset)).xy(); }

void Collider2D::OnEnable() { engine().subsystem<Physics2D>().add(*this); }

void Collider2D::OnDisable() {
  if (auto* p = engine().findSubsystem<Physics2D>()) p->remove(*this);
}

}  // namespace engine
