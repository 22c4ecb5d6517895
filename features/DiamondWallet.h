#pragma once
// Paying diamonds for a boost or a multiplier: all or nothing, saved and
// shown at once.
namespace engine {
class Engine;
}

class DiamondWallet {
 public:
  // False (and nothing taken) when the player has fewer than `price`.
  static bool Spend(engine::Engine& engine, int price);
};
