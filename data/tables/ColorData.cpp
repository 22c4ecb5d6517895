/*
 * Scans for the exact level, without clamping; the first match wins.
 */
#include "data/tables/ColorData.h"

engine::Color ColorData::GetColor(int level) const {
  for (const auto& c : _ColorProperties)
    if (c.Level == level) return c.Color;
  return engine::Color{1, 1, 1, 1};
}
