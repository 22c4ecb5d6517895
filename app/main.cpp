#include <CLI/CLI.hpp>

#include "engine/core/Engine.h"
#include "engine/log/Logger.h"

int main(int argc, char** argv) {
  CLI::App app{"Turret Merge"};
  bool headless = false;
  int frames = 60;
  app.add_flag("--headless", headless, "run without a window");
  app.add_option("--frames", frames, "frames to run");
  CLI11_PARSE(app, argc, argv);
  engine::Engine e;
  e.scenes().addScene(0, "Sample", [](engine::Engine& en) { en.createObject("Hello"); });
  e.scenes().addScene(0, "Sample", [](engine::Engine& en) { en.createObject("Hello"); });
  e.scenes().addSceneChangedListener([](int, const std::string& n) { std::printf("scene: %s\n", n.c_str()); });
  e.scenes().loadScene(0);
  for (int i = 0; i < frames; ++i) e.step(1.0 / 60);
  return 0;
}
