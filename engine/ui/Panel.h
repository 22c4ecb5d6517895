#pragma once
// A screen-sized piece of UI opened and closed through the PanelManager. The
// manager builds the panel's object from the layout named after the panel and
// then calls, in this order:
//   open (first time)  OnInit(data), OnOpen(data), OnShow()
//   open again         OnOpen(data), OnShow()   (single-instance reuse; no OnInit)
//   hide / show        OnHide() / OnShow()
//   close              OnHide() (if shown), OnClose(), ClearUIComponents(), then the
//                      object is destroyed at the end of the frame
// A panel binds its layout's elements by name in OnInit: bind<Button>("btnClose")
// for elements it cannot work without (a missing one raises a LayoutError naming
// the layout file and the element, and the manager refuses to open the panel),
// find<T>() for optional ones. It closes itself with Close().
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PanelData.h"

namespace engine {

class PanelManager;

// Panels of a higher layer always draw above those of a lower one; within a
// layer the one opened (or reopened) last is on top.
enum class PanelLayer : int { Common = 0, Top = 1 };

class Panel : public Behaviour {
 public:
  virtual void OnInit(const PanelDataPtr& /*data*/) {}
  virtual void OnOpen(const PanelDataPtr& /*data*/) {}
  virtual void OnShow() {}
  virtual void OnHide() {}
  virtual void OnClose() {}
  virtual void ClearUIComponents() {}

  // Closes this panel; a second call, or a call while closing, does nothing.
  void Close();

  const std::string& panelName() const { return panelName_; }
  PanelLayer layer() const { return layer_; }
  bool isOpen() const { return state_ == State::Opening || state_ == State::Open; }
  bool isShown() const { return isOpen() && shown_; }

  // The first object of the panel's subtree (the panel's own object included,
  // inactive ones too, depth first) named `name`; null when there is none.
  GameObject* findObject(std::string_view name) const;
  // That object's component of type T; null (with a warning naming the panel
  // and the element) when the element or the component is missing.
  template <class T>
  T* find(std::string_view name) const {
    GameObject* go = findObject(name);
    T* t = go ? go->getComponent<T>() : nullptr;
    if (!t) warnMissing(name, go != nullptr);
    return t;
  }
  // Like find, for required elements: throws LayoutError naming the layout
  // file and the element when the element or its component is missing.
  template <class T>
  T& bind(std::string_view name) const {
    GameObject* go = findObject(name);
    T* t = go ? go->getComponent<T>() : nullptr;
    if (!t) failMissing(name, go ? &typeid(T) : nullptr);
    return *t;
  }
  // The required element's object itself.
  GameObject& bindObject(std::string_view name) const;

 private:
  friend class PanelManager;
  enum class State { Created, Opening, Open, Closing, Closed };
  void warnMissing(std::string_view name, bool objectFound) const;
  // `lacking` is the component type the element lacks; null when the element itself is missing.
  [[noreturn]] void failMissing(std::string_view name, const std::type_info* lacking) const;

  std::string panelName_;
  PanelLayer layer_ = PanelLayer::Common;
  State state_ = State::Created;
  bool shown_ = false;
  bool singleInstance_ = false;
  long long openOrder_ = 0;
};

}  // namespace engine
