#pragma once
// Adds the presentation services to the game scene: the first-minute
// tutorial over the screen, the rating prompt after a level-up, the update
// prompt and the settings dialog behind the game screen's settings button.
namespace engine {
class Engine;
class GameObject;
}

class PresentationScene {
 public:
  static void Build(engine::Engine& e, engine::GameObject& managers, engine::GameObject& screen, int dialogCanvas);
};
