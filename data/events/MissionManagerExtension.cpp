/*
 * Static pass-throughs that look up the dispatcher singleton on each call, forward the id with the
 * callback or argument, and hand the same pointer back, so a null result tells the caller that
 * nothing was registered, removed or posted. The first parameter is unnamed and has no effect.
 */
#include "data/events/MissionManagerExtension.h"

MissionEventDispatcher* MissionManagerExtension::RegisterMissionEvent(const void*, MissionEnums::MissionId id,
                                                                   const EventCallback& callback) {
  MissionEventDispatcher* d = MissionEventDispatcher::Instance();
  if (d) d->RegisterEvent(id, callback);
  return d;
}

MissionEventDispatcher* MissionManagerExtension::RemoveMissionEvent(const void*, MissionEnums::MissionId id,
                                                                 const EventCallback& callback) {
  MissionEventDispatcher* d = MissionEventDispatcher::Instance();
  if (d) d->RemoveEvent(id, callback);
  return d;
}

MissionEventDispatcher* MissionManagerExtension::PostMissionEvent(const void*, MissionEnums::MissionId id,
                                                               const std::any& argument) {
  MissionEventDispatcher* d = MissionEventDispatcher::Instance();
  if (d) d->PostEvent(id, argument);
  return d;
}
