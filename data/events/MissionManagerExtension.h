#pragma once
// Forms of the mission dispatcher callable from any object. Without a
// dispatcher in the scene they do nothing and return null. The owner is the
// caller and only documents who registered.
#include <any>

#include "data/events/MissionEventDispatcher.h"

class MissionManagerExtension {
 public:
  static MissionEventDispatcher* RegisterMissionEvent(const void* owner, MissionEnums::MissionId id,
                                                    const EventCallback& callback);
  static MissionEventDispatcher* RemoveMissionEvent(const void* owner, MissionEnums::MissionId id,
                                                  const EventCallback& callback);
  static MissionEventDispatcher* PostMissionEvent(const void* owner, MissionEnums::MissionId id,
                                                const std::any& argument = {});
};
