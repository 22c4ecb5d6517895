/*
 * Linear search by mission id; the first matching row wins.
 */
#include "data/tables/MissionIcon.h"

std::string MissionIcon::GetIcon(MissionEnums::MissionId id) const {
  for (const auto& r : rows)
    if (r.MissionId == id) return r.Icon;
  return {};
}
