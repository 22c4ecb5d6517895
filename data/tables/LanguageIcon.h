#pragma once
#include <string>
#include <vector>

#include "data/enums/LanguageEnums.h"

class LanguageIcon {
 public:
  struct IconProperty {
    LanguageEnums::LanguageId Id{};
    std::string Icon;
  };
  std::vector<IconProperty> rows;

  // "" when no row has the key.
  std::string GetIcon(LanguageEnums::LanguageId id) const;
};
