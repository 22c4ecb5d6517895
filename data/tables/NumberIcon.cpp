/*
 * Linear search by id; an unlisted id gives an empty string.
 */
#include "data/tables/NumberIcon.h"

std::string NumberIcon::GetIcon(int id) const {
  for (const auto& r : rows)
    if (r.id == id) return r.icon;
  return {};
}
