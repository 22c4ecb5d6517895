#pragma once
// Forms of the action dispatcher callable from any object. Without a
// dispatcher in the scene they do nothing and return null. The owner is the
// caller and only documents who registered.
#include <any>

#include "data/events/ActionEventDispatcher.h"

class ActionManagerExtension {
 public:
  static ActionEventDispatcher* RegisterActionEvent(const void* owner, ActionEnums::ActionID id,
                                                    const EventCallback& callback);
  static ActionEventDispatcher* RemoveActionEvent(const void* owner, ActionEnums::ActionID id,
                                                  const EventCallback& callback);
  static ActionEventDispatcher* PostActionEvent(const void* owner, ActionEnums::ActionID id,
                                                const std::any& argument = {});
};
