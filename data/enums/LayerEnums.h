#pragma once
// Collision layers of the game scene. Enemies sit on their own layer so the
// bullets' casts see nothing else (a turret at the muzzle, the death line).
class LayerEnums {
 public:
  static constexpr int Default = 0;
  static constexpr int Enemy = 8;
};
