#include "app/SystemSetup.h"

#include "engine/core/Engine.h"
#include "engine/platform/GalleryScene.h"

void setupSystem(engine::Engine& engine, const AppOptions& /*options*/) {
  // Stand-ins until the game's own scenes exist: position 0 opens first.
  engine.scenes().addScene(0, "Sample", [](engine::Engine& e) { e.createObject("Hello"); });
  engine.scenes().addScene(90, engine::GalleryScene::kName, engine::GalleryScene::build);
}
