/*
 * Turns action ids into event names and passes each call to one listener table. Changing calls
 * return the dispatcher, so they can be chained. An id without a name throws before the table is
 * touched.
 */
#include "data/events/ActionEventDispatcher.h"

ActionEventDispatcher& ActionEventDispatcher::RegisterEvent(ActionEnums::ActionID id, const EventCallback& callback) {
  listeners_.Register(ActionEnums::GetActionString(id), callback);
  return *this;
}

ActionEventDispatcher& ActionEventDispatcher::RemoveEvent(ActionEnums::ActionID id, const EventCallback& callback) {
  listeners_.Remove(ActionEnums::GetActionString(id), callback);
  return *this;
}

ActionEventDispatcher& ActionEventDispatcher::PostEvent(ActionEnums::ActionID id, const std::any& argument) {
  listeners_.Post(ActionEnums::GetActionString(id), argument);
  return *this;
}

size_t ActionEventDispatcher::ListenerCount(ActionEnums::ActionID id) const {
  return listeners_.CountOf(ActionEnums::GetActionString(id));
}

// Can be true with a count of zero: removing the last listener keeps the entry until the next post
// erases it.
bool ActionEventDispatcher::HasEntry(ActionEnums::ActionID id) const {
  return listeners_.HasEntry(ActionEnums::GetActionString(id));
}
