#pragma once
// How the layers below the start screen bring it back: they send
// EVENT_TYPE::OnBackToStart on the engine's event bus, which the start
// screen (start/StartScreen) handles. Nobody listening is logged as a
// warning, the same as a start screen with no object registered.
namespace engine {
class Engine;
}

class StartScreenRequest {
 public:
  StartScreenRequest() = delete;

  // False (and a warning) when no start screen listens on `engine`.
  static bool send(engine::Engine& engine);
};
