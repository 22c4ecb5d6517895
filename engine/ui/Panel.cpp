/*
 * Resolves a panel's elements by walking its object tree on each lookup, and turns a failed lookup
 * into a warning or a LayoutError. Closing is handed to the PanelManager, which owns the state
 * changes.
 */
#include "engine/ui/Panel.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/ui/LayoutError.h"
#include "engine/ui/PanelManager.h"

namespace engine {

namespace {
GameObject* findInSubtree(GameObject& go, std::string_view name) {
  if (go.name() == name) return &go;
  // With duplicate names a parent wins over its children, and an earlier sibling's whole subtree
  // wins over a later sibling.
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

GameObject& Panel::bindObject(std::string_view name) const {
  GameObject* go = findObject(name);
  if (!go) failMissing(name, nullptr);
  return *go;
}

void Panel::warnMissing(std::string_view name, bool objectFound) const {
  if (objectFound)
    logWarn("Panel {}: element '{}' lacks the requested component", panelName_, name);
  else
    logWarn("Panel {}: no element '{}'", panelName_, name);
}

void Panel::failMissing(std::string_view name, const std::type_info* lacking) const {
  // The manager sets panelName_ only after the factory returns, so a bind made before that is
  // reported under the object's name.
  const std::string file = (panelName_.empty() ? gameObject().name() : panelName_) + ".json";
  if (lacking) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(lacking->name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string type = (status == 0 && demangled) ? demangled.get() : lacking->name();
    // Drops the eight characters of the prefix, so engine::Button is reported as Button.
    if (type.rfind("engine::", 0) == 0) type.erase(0, 8);
    throw LayoutError(file + ": element '" + std::string(name) + "' is not a " + type + " (the panel binds it as one)");
  }
  throw LayoutError(file + ": the panel needs an element named '" + std::string(name) + "', and the layout has none");
}

}  // namespace engine
