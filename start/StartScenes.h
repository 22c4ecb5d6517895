#pragma once
// The scenes of the build and their names:
//   0 "Scene-Init"    the start screen (KivoHome) and the boot
//   1 "Scene-Loading" the loading scene (KivoLoading) that loads position 2
//   2 "Scene-Dev"     the game scene
//   3 "Scene-Empty"   an empty scene that moves on to the game through the loading view
namespace engine {
class Engine;
}

class StartScenes {
 public:
  static constexpr int kStart = 0;
  static constexpr int kLoading = 1;
  static constexpr int kGame = 2;
  static constexpr int kEmpty = 3;

  static void registerAll(engine::Engine& engine);

  static void buildStartScene(engine::Engine& engine);
  static void buildLoadingScene(engine::Engine& engine);
  static void buildGameScene(engine::Engine& engine);
  static void buildEmptyScene(engine::Engine& engine);
};
