/*
 * Turns a level's item count into an open area of rows and columns, and converts between cell
 * indexes and world positions. Open must run before the conversions for a new level, because they
 * centre the grid on the current Row and Column.
 */
#include "game/grid/GridLayout.h"

#include <algorithm>

void GridLayout::Open(int maxItem) {
  int m = maxItem <= 4 ? 4 : maxItem;
  // For maxItem 10, q is 2 and two rows hold 8 cells; the 2 left over open a third row, which
  // stays partly closed because MaxNodeActive is 10.
  int q = m / MaxColumn;
  int rows = std::min(q, MaxRow);
  if (q < 2) rows = 2;
  Column = MaxColumn;
  MaxNodeActive = m;
  if (m - rows * MaxColumn > 0) rows = std::clamp(rows + 1, 0, MaxRow);
  Row = rows;
}

engine::Vec3 GridLayout::PositionOf(int x, int y) const {
  const float D = DistanceOffset, W = WidthOffset, H = HeightOffset;
  const float px = centre.x + (W + D) * (static_cast<float>(x) - static_cast<float>(Column - 1) * 0.5f);
  const float py = centre.y - (D + H) * (static_cast<float>(y) - static_cast<float>(Row - 1) * 0.5f);
  return {px, py, 0};
}

int GridLayout::ColumnOf(float px) const {
  const float f = (px + 0.5f * WidthOffset - centre.x) / (WidthOffset + DistanceOffset) +
                  static_cast<float>(Column - 1) * 0.5f;
  // The cast truncates toward zero, so without the test a point just left of the grid, such as f =
  // -0.4, would land in column 0.
  return f < 0 ? -1 : static_cast<int>(f);
}

int GridLayout::RowOf(float py) const {
  const float f = (centre.y - py + HeightOffset) / (HeightOffset + DistanceOffset) + static_cast<float>(Row - 1) * 0.5f;
  return f < 0 ? -1 : static_cast<int>(f);
}
