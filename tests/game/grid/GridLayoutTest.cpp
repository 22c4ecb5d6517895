#include <gtest/gtest.h>

#include "game/grid/GridLayout.h"

namespace {

struct OpenCase {
  int maxItem, maxColumn, maxRow;
  int rows, open;
};

TEST(GridLayoutTest, OpenAreaFollowsMaxItem) {
  const OpenCase cases[] = {
      {3, 4, 5, 2, 4},    // raised to 4 cells: one full row, but never fewer than 2 rows
      {4, 4, 5, 2, 4},
      {9, 4, 5, 3, 9},    // q = 2, a partly filled third row with one open cell
      {8, 4, 5, 2, 8},    // two full rows, nothing left over
      {20, 4, 5, 5, 20},
      {40, 4, 5, 5, 40},  // more than the grid holds: rows stop at the grid's size
      {6, 5, 4, 2, 6},    // the game scene's 5 x 4 grid at player level 1
      {13, 5, 4, 3, 13},
  };
  for (const OpenCase& c : cases) {
    GridLayout g;
    g.MaxColumn = c.maxColumn;
    g.MaxRow = c.maxRow;
    g.Open(c.maxItem);
    EXPECT_EQ(g.Row, c.rows) << "MaxItem " << c.maxItem;
    EXPECT_EQ(g.Column, c.maxColumn);
    EXPECT_EQ(g.MaxNodeActive, c.open);
    int open = 0;
    for (int x = 0; x < g.Column; ++x)
      for (int y = 0; y < g.Row; ++y) open += g.IsOpen(x, y);
    EXPECT_EQ(open, std::min(c.open, g.Row * g.Column)) << "MaxItem " << c.maxItem;
  }
}

TEST(GridLayoutTest, ThirdRowOfNineHasOnlyItsFirstCellOpen) {
  GridLayout g;
  g.MaxColumn = 4;
  g.MaxRow = 5;
  g.Open(9);
  EXPECT_TRUE(g.IsOpen(0, 2));
  EXPECT_FALSE(g.IsOpen(1, 2));
  EXPECT_TRUE(g.IsOutOfMaxBase(3, 2));
  EXPECT_TRUE(g.IsOutOfGrid(0, 3));
  EXPECT_TRUE(g.IsOutOfGrid(-1, 0));
}

TEST(GridLayoutTest, PositionsRoundTripAndTheCellsReachAsDrawn) {
  GridLayout g;
  g.MaxColumn = 5;
  g.MaxRow = 4;
  g.WidthOffset = 1.2f;
  g.HeightOffset = 1.0f;
  g.DistanceOffset = 0.1f;
  g.centre = {0.5f, -2.0f, 0};
  g.Open(20);
  // Centred on the start position; row 0 on top.
  EXPECT_FLOAT_EQ(g.PositionOf(2, 0).x, 0.5f);
  EXPECT_GT(g.PositionOf(0, 0).y, g.PositionOf(0, 3).y);
  EXPECT_FLOAT_EQ(g.PositionOf(0, 0).y + g.PositionOf(0, 3).y, 2 * g.centre.y);
  for (int x = 0; x < g.Column; ++x)
    for (int y = 0; y < g.Row; ++y) {
      const engine::Vec3 p = g.PositionOf(x, y);
      EXPECT_EQ(g.ColumnOf(p.x), x);
      EXPECT_EQ(g.RowOf(p.y), y);
      // Half a width left of the centre is still this column; just past the gap on the right is the next.
      EXPECT_EQ(g.ColumnOf(p.x - 0.5f * g.WidthOffset + 1e-4f), x);
      EXPECT_EQ(g.ColumnOf(p.x - 0.5f * g.WidthOffset - 1e-3f), x - 1);
      EXPECT_EQ(g.ColumnOf(p.x + 0.5f * g.WidthOffset + g.DistanceOffset + 1e-3f), x + 1);
      // A full height above the centre is this row; just past the gap below is the next.
      EXPECT_EQ(g.RowOf(p.y + g.HeightOffset - 1e-4f), y);
      EXPECT_EQ(g.RowOf(p.y - g.DistanceOffset - 1e-3f), y + 1);
    }
  EXPECT_EQ(g.ColumnOf(g.PositionOf(0, 0).x - 0.5f * g.WidthOffset - 0.2f), -1);
  EXPECT_EQ(g.RowOf(g.PositionOf(0, 0).y + g.HeightOffset + 0.2f), -1);
}

}  // namespace
