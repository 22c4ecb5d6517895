#include "engine/ui/Panel.h"

#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/ui/PanelManager.h"

namespace engine {

namespace {
GameObject* findInSubtree(GameObject& go, std::string_view name) {
  if (go.name() == name) return &go;
  for (Transform* c : go.transform().children())
    if (GameObject* hit = findInSubtree(c->gameObject(), name)) return hit;
  return nullptr;
}
}  // namespace

void Panel::Close() {
  if (!alive()) return;
  engine().subsystem<PanelManager>().close(*this);
}

GameObject* Panel::findObject(std::string_view name) const { return findInSubtree(gameObject(), name); }

void Panel::warnMissing(std::string_view name, bool objectFound) const {
  if (objectFound)
    logWarn("Panel {}: element '{}' lacks the requested component", panelName_, name);
  else
    logWarn("Panel {}: no element '{}'", panelName_, name);
}

}  // namespace engine
