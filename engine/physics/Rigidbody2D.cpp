#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"

namespace engine {

Vec2 Rigidbody2D::position() const { return transform().position().xy(); }

void Rigidbody2D::movePosition(Vec2 p) {
  const float z = transform().position().z;
  transform().setPosition({p.x, p.y, z});
}

void Rigidbody2D::setPosition(Vec2 p) {
  movePosition(p);
  ++teleports_;
}

// Colliders look their body up again after any body comes or goes.
void Rigidbody2D::attached() { engine().subsystem<Physics2D>().bodiesChanged(); }

Rigidbody2D::~Rigidbody2D() {
  if (!hasObject()) return;
  if (auto* physics = engine().findSubsystem<Physics2D>()) physics->bodiesChanged();
}

}  // namespace engine
