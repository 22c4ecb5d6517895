#pragma once
// Where the grid's cells stand and which of them are open. The grid is
// centred on `centre`; column 0 is on the left, row 0 (the firing row) on
// top. Plain values, so the rules can be checked without a scene.
#include "engine/math/Vec.h"

struct GridLayout {
  // Scene values: the full grid and the cell spacing (world units).
  int MaxRow = 5;
  int MaxColumn = 4;
  float DistanceOffset = 0.1f;  // gap between cells
  float WidthOffset = 1.0f;
  float HeightOffset = 1.0f;
  engine::Vec3 centre{};
  // The open area.
  int Row = 2;
  int Column = 4;
  int MaxNodeActive = 4;

  // Opens the area for a level's MaxItem (at least 4 cells, at least 2 rows).
  void Open(int maxItem);

  engine::Vec3 PositionOf(int xColumn, int yRow) const;
  // -1 left of (or above) the grid; the index may lie past the open area.
  int ColumnOf(float px) const;
  int RowOf(float py) const;
  bool IsOutOfGrid(int x, int y) const { return x < 0 || y < 0 || x >= Column || y >= Row; }
  bool IsOutOfMaxBase(int x, int y) const { return y * Column + x > MaxNodeActive - 1; }
  bool IsOpen(int x, int y) const { return !IsOutOfGrid(x, y) && !IsOutOfMaxBase(x, y); }
};
