#include "data/tables/MissionData.h"

MissionData::MissionProperty MissionData::GetMissionProperty(int level) const {
  for (const auto& p : _MissionProperties)
    if (p.Level == level) return p;
  return MissionProperty{};
}

bool MissionData::IsMaxLevel(int level) const {
  // An empty mission has no level to reach.
  if (_MissionProperties.empty()) return true;
  return _MissionProperties.back().Level < level;
}
