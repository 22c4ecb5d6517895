#pragma once
// Adds the timed boosts, the missions and the offline earnings to the game
// scene: their managers, their dialogs over the game screen, and the game
// screen's speed-up, more-cash and mission buttons.
namespace engine {
class Engine;
class GameObject;
}

class FeatureScene {
 public:
  static void Build(engine::Engine& e, engine::GameObject& managers, engine::GameObject& screen, int dialogCanvas);
};
