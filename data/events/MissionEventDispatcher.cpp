/*
 * Does for mission events what the action dispatcher does for actions, with a listener table of
 * its own, so the two never share registrations. Listeners run inside PostEvent, one after
 * another.
 */
#include "data/events/MissionEventDispatcher.h"

MissionEventDispatcher& MissionEventDispatcher::RegisterEvent(MissionEnums::MissionId id, const EventCallback& callback) {
  listeners_.Register(MissionEnums::GetKey(id), callback);
  return *this;
}

MissionEventDispatcher& MissionEventDispatcher::RemoveEvent(MissionEnums::MissionId id, const EventCallback& callback) {
  listeners_.Remove(MissionEnums::GetKey(id), callback);
  return *this;
}

MissionEventDispatcher& MissionEventDispatcher::PostEvent(MissionEnums::MissionId id, const std::any& argument) {
  // An exception from a listener reaches the poster and skips the listeners after it.
  listeners_.Post(MissionEnums::GetKey(id), argument);
  return *this;
}

size_t MissionEventDispatcher::ListenerCount(MissionEnums::MissionId id) const {
  return listeners_.CountOf(MissionEnums::GetKey(id));
}

bool MissionEventDispatcher::HasEntry(MissionEnums::MissionId id) const {
  return listeners_.HasEntry(MissionEnums::GetKey(id));
}
