#pragma once
// A screen-sized piece of UI opened and closed through the PanelManager. The
// manager builds the panel's object from the layout named after the panel and
// then calls, in this order:
//   open (first time)  OnInit(data), OnOpen(data), OnShow()
//   open again         OnOpen(data), OnShow()   (single-instance reuse; no OnInit)
//   hide / show        OnHide() / OnShow()
//   close              OnHide() (if shown), OnClose(), ClearUIComponents(), then the
//                      object is destroyed at the end of the frame
// A panel binds its layout's elements by name in OnInit (find<Button>("btnClose"))
// and closes itself with Close().
#include <string>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PanelData.h"

namespace engine {

class PanelManager;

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

 private:
  friend class PanelManager;
  enum class State { Created, Opening, Open, Closing, Closed };
  void warnMissing(std::string_view name, bool objectFound) const;

  std::string panelName_;
  State state_ = State::Created;
  bool shown_ = false;
  bool singleInstance_ = false;
  long long openOrder_ = 0;
};

}  // namespace engine
