/*
 * Opens, stacks, hides and closes panels under one persistent UI root. Opening builds the layout,
 * lets the registered factory attach the Panel, and then runs its hooks; a LayoutError from OnInit
 * or OnOpen is logged and undone. The open_ list holds weak references, oldest opening first, and
 * drives lookup and closing order, while sibling order under the root decides drawing. Hooks may
 * close or destroy the very panel being handled, so weak references and state are checked again
 * after they run.
 */
#include "engine/ui/PanelManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutError.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PanelManager::PanelManager(Engine& engine) : engine_(engine) {}

std::vector<std::string> PanelManager::init() {
  root();
  std::vector<std::string> problems;
  auto& loader = engine_.subsystem<LayoutLoader>();
  // A bad layout does not stop the loop: every registered name is tried and the failures are
  // returned together.
  for (auto& [name, entry] : registry_) {
    try {
      loader.load(name);
    } catch (const LayoutError& e) {
      problems.emplace_back(e.what());
      logError("PanelManager: panel {} has no usable layout: {}", name, e.what());
    }
  }
  return problems;
}

void PanelManager::registerPanel(std::string name, Factory factory, PanelLayer layer) {
  // Registering a name again replaces its factory and layer; panels already open keep the layer
  // copied into them.
  registry_[std::move(name)] = Entry{std::move(factory), layer};
}

bool PanelManager::isRegistered(std::string_view name) const { return registry_.find(name) != registry_.end(); }

GameObject& PanelManager::root() {
  GameObject* r = root_.get();
  // A root already marked for destruction is replaced at once, so new panels are not attached to a
  // dying object.
  if (!r || r->pendingDestroy()) {
    r = &engine_.createObject("UIRoot");
    r->addComponent<Canvas>().sortingOrder = kRootSortingOrder;
    r->addComponent<RectTransform>().size = {720, 1280};
    engine_.dontDestroyOnLoad(*r);
    root_ = r;
  }
  return *r;
}

void PanelManager::prune() {
  std::erase_if(open_, [](const WeakRef<Panel>& ref) {
    Panel* p = ref.get();
    return !p || !p->isOpen() || p->gameObject().pendingDestroy();
  });
}

Panel* PanelManager::find(std::string_view name) const {
  // Searches from the newest entry, so among several open instances of one name the last opened is
  // returned.
  for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
    Panel* p = it->get();
    if (p && p->isOpen() && !p->gameObject().pendingDestroy() && p->panelName_ == name) return p;
  }
  return nullptr;
}

std::vector<Panel*> PanelManager::openPanels() const {
  std::vector<Panel*> out;
  for (auto& ref : open_)
    if (Panel* p = ref.get(); p && p->isOpen() && !p->gameObject().pendingDestroy()) out.push_back(p);
  return out;
}

void PanelManager::placeOnTop(Panel& panel) {
  Transform& t = panel.transform();
  Transform* parent = t.parent();
  if (!parent) return;
  // Children of the root that are not panels (none, normally) count as Common.
  int index = 0;
  // Counts the siblings that must stay below the panel. Equal layers count too, which puts it
  // above its peers: with siblings Common, Common, Top, a Common panel gets index 2, just under
  // the Top one, and a Top panel gets index 3.
  for (Transform* c : parent->children()) {
    if (c == &t) continue;
    const Panel* other = c->gameObject().getComponent<Panel>();
    const PanelLayer layer = other ? other->layer_ : PanelLayer::Common;
    if (static_cast<int>(layer) <= static_cast<int>(panel.layer_)) ++index;
  }
  // setSiblingIndex counts without the moved child, as the loop above does.
  t.setSiblingIndex(index);
}

// Only LayoutError is caught here; other exceptions pass through to the caller of open.
bool PanelManager::runGuarded(Panel& panel, const char* step, const std::function<void()>& call) {
  try {
    call();
    return true;
  } catch (const LayoutError& e) {
    logError("PanelManager: cannot open {} ({} failed): {}", panel.panelName_, step, e.what());
    // The hook may have closed the panel before it threw, in which case no cleanup is left to do.
    if (!panel.alive() || !panel.isOpen()) return false;
    // The step label selects the cleanup as well as appearing in the log, so it must match the
    // text passed by open.
    if (std::string_view(step) == "OnInit") {
      // Never initialised: nothing to hide, close or clear.
      panel.state_ = Panel::State::Closed;
      std::erase_if(open_, [&panel](const WeakRef<Panel>& r) { return !r || r.get() == &panel; });
      engine_.destroy(&panel.gameObject());
    } else {
      close(panel);
    }
    return false;
  }
}

Panel* PanelManager::open(std::string_view name, PanelDataPtr data, bool singleInstance) {
  prune();
  auto reg = registry_.find(name);
  if (reg == registry_.end()) {
    logError("PanelManager: no panel registered as '{}'", name);
    return nullptr;
  }

  if (singleInstance) {
    if (Panel* p = find(name)) {
      WeakRef<Panel> ref(p);
      p->openOrder_ = ++openCounter_;
      // Moving the entry to the end makes the reused panel the newest for find and closeAll.
      std::erase_if(open_, [p](const WeakRef<Panel>& r) { return r.get() == p; });
      open_.emplace_back(p);
      placeOnTop(*p);
      if (!p->gameObject().activeSelf()) p->gameObject().setActive(true);
      if (!runGuarded(*p, "OnOpen", [&] { p->OnOpen(data); })) return nullptr;
      // Test ref first: if the hook destroyed the panel, p must not be dereferenced.
      if (!ref || !p->isOpen()) return nullptr;
      p->shown_ = true;
      p->OnShow();
      return (ref && p->isOpen()) ? p : nullptr;
    }
  }

  GameObject* go = nullptr;
  try {
    go = &engine_.subsystem<LayoutLoader>().build(name, &root().transform());
  } catch (const LayoutError& e) {
    logError("PanelManager: cannot open {}: {}", name, e.what());
    return nullptr;
  }
  if (!go->activeSelf()) go->setActive(true);

  Panel& panel = reg->second.factory(*go);
  WeakRef<Panel> ref(&panel);
  panel.panelName_ = std::string(name);
  panel.layer_ = reg->second.layer;
  panel.singleInstance_ = singleInstance;
  // Opening already counts as open, so the panel can be found, and closed by its own hooks, before
  // OnInit has finished.
  panel.state_ = Panel::State::Opening;
  panel.openOrder_ = ++openCounter_;
  open_.emplace_back(&panel);
  placeOnTop(panel);

  if (!runGuarded(panel, "OnInit", [&] { panel.OnInit(data); })) return nullptr;
  if (!ref || !panel.isOpen()) return nullptr;
  if (!runGuarded(panel, "OnOpen", [&] { panel.OnOpen(data); })) return nullptr;
  if (!ref || !panel.isOpen()) return nullptr;
  panel.state_ = Panel::State::Open;
  panel.shown_ = true;
  panel.OnShow();
  return (ref && panel.isOpen()) ? &panel : nullptr;
}

bool PanelManager::close(Panel& panel) {
  if (!panel.alive() || !panel.isOpen()) return false;
  WeakRef<Panel> ref(&panel);
  // The state changes and the entry goes before any hook runs, so a nested close returns false and
  // find no longer yields this panel.
  panel.state_ = Panel::State::Closing;
  std::erase_if(open_, [&panel](const WeakRef<Panel>& r) { return r.get() == &panel; });
  if (panel.shown_) {
    panel.shown_ = false;
    panel.OnHide();
    if (!ref) return true;
  }
  panel.OnClose();
  if (!ref) return true;
  panel.ClearUIComponents();
  if (!ref) return true;
  panel.state_ = Panel::State::Closed;
  engine_.destroy(&panel.gameObject());
  return true;
}

void PanelManager::closeAll() {
  prune();
  // Works on a copy because close erases from open_. Panels that hooks open meanwhile are not in
  // the copy and stay open.
  std::vector<WeakRef<Panel>> copy = open_;
  for (auto it = copy.rbegin(); it != copy.rend(); ++it)
    if (Panel* p = it->get()) close(*p);
}

bool PanelManager::hide(Panel& panel) {
  if (!panel.alive() || !panel.isOpen() || !panel.shown_) return false;
  WeakRef<Panel> ref(&panel);
  panel.shown_ = false;
  panel.OnHide();
  // OnHide may have shown the panel again; deactivating it then would leave it marked shown but
  // inactive.
  if (ref && !panel.shown_) panel.gameObject().setActive(false);
  return true;
}

bool PanelManager::show(Panel& panel) {
  if (!panel.alive() || !panel.isOpen() || panel.shown_) return false;
  panel.gameObject().setActive(true);
  panel.shown_ = true;
  panel.OnShow();
  return true;
}

}  // namespace engine
