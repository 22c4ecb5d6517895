/*
 * Linear search by reward id; the first matching row wins.
 */
#include "data/tables/RewardIcon.h"

std::string RewardIcon::GetIcon(RewardEnums::RewardId id) const {
  for (const auto& r : rows)
    if (r.Id == id) return r.Icon;
  return {};
}
