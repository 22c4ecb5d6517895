#pragma once
// The game scene's dispatcher of action events, keyed by the event name of the id.
#include <any>

#include "data/enums/ActionEnums.h"
#include "data/events/EventCallback.h"
#include "data/events/EventCombination.h"
#include "engine/core/SingletonBehaviour.h"

class ActionEventDispatcher : public engine::SingletonBehaviour<ActionEventDispatcher> {
 public:
  ActionEventDispatcher& RegisterEvent(ActionEnums::ActionID id, const EventCallback& callback);
  ActionEventDispatcher& RemoveEvent(ActionEnums::ActionID id, const EventCallback& callback);
  ActionEventDispatcher& PostEvent(ActionEnums::ActionID id, const std::any& argument = {});
  void Clear() { listeners_.Clear(); }

  // For tests and diagnostics: how many registrations an event holds.
  size_t ListenerCount(ActionEnums::ActionID id) const;
  bool HasEntry(ActionEnums::ActionID id) const;

 private:
  EventCombination listeners_;
};
