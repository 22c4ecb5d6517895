/*
 * Forwards register, remove and post calls to the current action dispatcher, looked up afresh on
 * each call. Callers must check the returned pointer before chaining on it.
 */
#include "data/events/ActionManagerExtension.h"

ActionEventDispatcher* ActionManagerExtension::RegisterActionEvent(const void*, ActionEnums::ActionID id,
                                                                   const EventCallback& callback) {
  ActionEventDispatcher* d = ActionEventDispatcher::Instance();
  // Without a dispatcher the registration is dropped, not queued, so the listener must register
  // again once one exists.
  if (d) d->RegisterEvent(id, callback);
  return d;
}

ActionEventDispatcher* ActionManagerExtension::RemoveActionEvent(const void*, ActionEnums::ActionID id,
                                                                 const EventCallback& callback) {
  ActionEventDispatcher* d = ActionEventDispatcher::Instance();
  if (d) d->RemoveEvent(id, callback);
  return d;
}

ActionEventDispatcher* ActionManagerExtension::PostActionEvent(const void*, ActionEnums::ActionID id,
                                                               const std::any& argument) {
  ActionEventDispatcher* d = ActionEventDispatcher::Instance();
  if (d) d->PostEvent(id, argument);
  return d;
}
