/*
 * Linear search by level; an unlisted level gives an empty string.
 */
#include "data/tables/ItemNodeImage.h"

std::string ItemNodeImage::GetIcon(int level) const {
  for (const auto& r : rows)
    if (r.Level == level) return r.Icon;
  return {};
}
