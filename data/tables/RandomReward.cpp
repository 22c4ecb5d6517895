/*
 * Picks an item level by weighted draw from the row of the given level, falling back to the last
 * row and then to 1.
 */
#include "data/tables/RandomReward.h"

#include <optional>

#include "engine/core/Engine.h"

namespace {
// A detail is chosen when the draw is below the running total (strictly).
std::optional<int> Draw(const std::vector<RandomReward::RandomRewardDetails>& details) {
  int sum = 0;
  for (const auto& d : details) sum += d.Percent;
  if (details.empty() || sum <= 0) return std::nullopt;
  const int r = engine::Engine::current().random().range(0, sum);
  int running = 0;
  for (const auto& d : details) {
    // With weights 20 and 30, a draw of 19 picks the first detail and 20 the second.
    running += d.Percent;
    if (r < running) return d.ItemLevel;
  }
  return std::nullopt;
}
}  // namespace

int RandomReward::GetRandomItemLevel(int level) const {
  for (const auto& row : rows) {
    if (row.Level != level) continue;
    if (auto chosen = Draw(row.Details)) return *chosen;
  }
  // Only levels above the last row reuse it; a gap between rows ends at 1.
  if (!rows.empty() && rows.back().Level < level)
    if (auto chosen = Draw(rows.back().Details)) return *chosen;
  return 1;
}
