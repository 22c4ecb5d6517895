#pragma once
// Opens and closes the panels of the UI. Panel types are registered by name
// (the name of their layout asset and their constant `Name`); opening one
// builds its layout under the UI root canvas, attaches the panel behaviour and
// runs its lifecycle (see Panel.h). A panel opened as a single instance
// reuses an open panel of the same name: it is brought to the front and gets
// OnOpen with the new data, without a second OnInit. Panels draw by layer
// (PanelLayer, chosen at registration: a type's `static constexpr PanelLayer
// Layer`, Common when it has none), and within a layer the one opened last is
// on top. A panel whose OnInit or OnOpen fails to bind a required element
// (LayoutError) is not opened: the error naming the file and the element is
// logged and open() returns null. The root canvas is kept across scene loads;
// panels are destroyed when they close. One manager per engine (a subsystem).
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/core/Object.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PanelData.h"

namespace engine {

class Engine;
class GameObject;

class PanelManager : public EngineSubsystem {
 public:
  // Attaches the panel behaviour to the object built from the layout.
  using Factory = std::function<Panel&(GameObject&)>;
  // Sorting order of the root canvas: panels draw above the scenes' own canvases.
  static constexpr int kRootSortingOrder = 100;

  explicit PanelManager(Engine& engine);

  // Creates the root canvas ahead of the first opening and checks that every
  // registered panel has a readable layout; returns the problems found (also logged).
  std::vector<std::string> init();

  void registerPanel(std::string name, Factory factory, PanelLayer layer = PanelLayer::Common);
  template <class P>
  void registerPanel() {
    PanelLayer layer = PanelLayer::Common;
    if constexpr (requires { P::Layer; }) layer = P::Layer;
    registerPanel(std::string(P::Name), [](GameObject& go) -> Panel& { return go.addComponent<P>(); }, layer);
  }
  bool isRegistered(std::string_view name) const;

  // Opens the panel registered under `name`. Returns null (and logs why) when
  // the name is unknown or its layout cannot be built.
  Panel* open(std::string_view name, PanelDataPtr data = nullptr, bool singleInstance = false);
  // By type; registers P on first use.
  template <class P>
  P* open(PanelDataPtr data = nullptr, bool singleInstance = false) {
    if (!isRegistered(P::Name)) registerPanel<P>();
    return dynamic_cast<P*>(open(std::string_view(P::Name), std::move(data), singleInstance));
  }

  // Runs the closing lifecycle and destroys the panel's object; false when it
  // was not open (already closed, or closing).
  bool close(Panel& panel);
  // Closes every open panel, topmost first.
  void closeAll();
  // Deactivates / reactivates an open panel (OnHide / OnShow).
  bool hide(Panel& panel);
  bool show(Panel& panel);

  // The topmost open panel called `name`, or null.
  Panel* find(std::string_view name) const;
  template <class P>
  P* find() const {
    return dynamic_cast<P*>(find(std::string_view(P::Name)));
  }
  bool isOpen(std::string_view name) const { return find(name) != nullptr; }
  // Open panels, bottom first.
  std::vector<Panel*> openPanels() const;

  // The canvas panels are created under (made on first use).
  GameObject& root();

 private:
  struct Entry {
    Factory factory;
    PanelLayer layer = PanelLayer::Common;
  };
  // Drops panels whose objects were destroyed without closing (scene switch).
  void prune();
  // Moves the panel's object above every panel of its layer and below higher layers.
  void placeOnTop(Panel& panel);
  // Runs one opening callback; false (the panel torn down) when it failed to bind.
  bool runGuarded(Panel& panel, const char* step, const std::function<void()>& call);

  Engine& engine_;
  std::map<std::string, Entry, std::less<>> registry_;
  std::vector<WeakRef<Panel>> open_;  // bottom first
  WeakRef<GameObject> root_;
  long long openCounter_ = 0;
};

}  // namespace engine
