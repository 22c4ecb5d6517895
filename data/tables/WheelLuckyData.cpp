/*
 * Draws rewards by weight and reads wheel sectors by kind or by position. A draw returns only the
 * kind, so a later lookup by that kind finds its first sector, even if the draw landed on another
 * one.
 */
#include "data/tables/WheelLuckyData.h"

#include "data/tables/WeightedDraw.h"

RewardEnums::RewardId WheelLuckyData::GetRandomReward() const {
  return WeightedDraw::Pick(_WheelLuckyProperties, [](const WheelLuckyProperty& w) { return w.Percent; }).Id;
}

int WheelLuckyData::GetQuantity(RewardEnums::RewardId id) const {
  for (const auto& w : _WheelLuckyProperties)
    if (w.Id == id) return w.Quantity;
  // A missing kind is drawn anew on each call, so two calls may differ; an empty table throws.
  return WeightedDraw::RandomRow(_WheelLuckyProperties).Quantity;
}

std::string WheelLuckyData::GetIcon(RewardEnums::RewardId id) const {
  for (const auto& w : _WheelLuckyProperties)
    if (w.Id == id) return w.Icon;
  return {};
}

std::string WheelLuckyData::GetIcon(int index) const {
  if (index < 0 || index >= GetSize()) return {};
  return _WheelLuckyProperties[static_cast<size_t>(index)].Icon;
}

int WheelLuckyData::GetQuantity(int index) const {
  if (index < 0 || index >= GetSize()) return 0;
  return _WheelLuckyProperties[static_cast<size_t>(index)].Quantity;
}

int WheelLuckyData::GetIndexReward(RewardEnums::RewardId id) const {
  for (int i = 0; i < GetSize(); ++i)
    if (_WheelLuckyProperties[static_cast<size_t>(i)].Id == id) return i;
  // The same result as for a kind in the first sector, so callers cannot tell the two apart.
  return 0;
}
