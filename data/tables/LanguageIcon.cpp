/*
 * Linear search by language id; the first matching row wins.
 */
#include "data/tables/LanguageIcon.h"

std::string LanguageIcon::GetIcon(LanguageEnums::LanguageId id) const {
  for (const auto& r : rows)
    if (r.Id == id) return r.Icon;
  return {};
}
