#pragma once
// The game scene ("Scene-Dev"): the battlefield above, the death line, the
// merge grid below it with the delete area, the pools of items, boxes and
// effects, the scene's managers, and the game screen on top. The values
// below fit a 720 x 1280 portrait screen at 100 pixels per world unit.
namespace engine {
class Engine;
}

class GameScene {
 public:
  static constexpr float kCameraHalfHeight = 6.4f;  // bullets vanish at y > 11, far above the top edge
  static constexpr int kMaxRow = 4;
  static constexpr int kMaxColumn = 5;
  static constexpr float kCellWidth = 1.2f;
  static constexpr float kCellHeight = 1.0f;
  static constexpr float kCellGap = 0.1f;
  static constexpr float kGridCentreX = 0.0f;
  static constexpr float kGridCentreY = -2.35f;  // full grid drawn from y -4.0 to 0.3
  static constexpr float kDeathLineY = 0.45f;
  static constexpr float kFightTop = 4.5f;  // the game screen's top bar covers the battlefield above this
  static constexpr float kDeleteX = -2.65f;
  // Where a dropped item's position must fall. Its picture sits half a cell higher, level with the quick-buy
  // button and below the grid's last row.
  static constexpr float kDeleteY = -5.28f;
  static constexpr float kDeleteSize = 0.95f;
  // The lucky wheel: degrees per frame, whole turns, sectors (one per wheel table row).
  static constexpr float kWheelSpeed = 12.0f;
  static constexpr int kWheelTurns = 5;
  static constexpr int kWheelSectors = 4;
  // The flying bonus: its path across the screen just above the grid, the height range and the tap area.
  static constexpr float kBonusPathY = 0.9f;
  static constexpr float kBonusHalfWidth = 2.9f;
  static constexpr float kBonusHeightRange = 0.7f;
  static constexpr float kBonusTapSize = 1.2f;

  static void build(engine::Engine& engine);
};
