#include "engine/scene/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && alive() && gameObject().activeInHierarchy();
}

void Behaviour::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!gameObject().activeInHierarchy()) return;
  if (enabled)
    engine().callAwakeAndEnable(*this);
  else
    engine().callDisable(*this);
}

}  // namespace engine
