#pragma once
// The game scene's dispatcher of mission events, keyed by the mission key of the id.
#include <any>

#include "data/enums/MissionEnums.h"
#include "data/events/EventCallback.h"
#include "data/events/EventCombination.h"
#include "engine/core/SingletonBehaviour.h"

class MissionEventDispatcher : public engine::SingletonBehaviour<MissionEventDispatcher> {
 public:
  MissionEventDispatcher& RegisterEvent(MissionEnums::MissionId id, const EventCallback& callback);
  MissionEventDispatcher& RemoveEvent(MissionEnums::MissionId id, const EventCallback& callback);
  MissionEventDispatcher& PostEvent(MissionEnums::MissionId id, const std::any& argument = {});
  void Clear() { listeners_.Clear(); }

  // For tests and diagnostics: how many registrations an event holds.
  size_t ListenerCount(MissionEnums::MissionId id) const;
  bool HasEntry(MissionEnums::MissionId id) const;

 private:
  EventCombination listeners_;
};
