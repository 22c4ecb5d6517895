#pragma once
// --export-save FILE and --import-save FILE: run on the store instead of the
// game, then the program ends. Each returns the exit code (0 done, 2 refused
// or the file unusable) and prints one line saying what happened.
#include <string>

namespace engine {
class Engine;
}

class SaveCommands {
 public:
  static int exportTo(engine::Engine& engine, const std::string& file);
  static int importFrom(engine::Engine& engine, const std::string& file);
};
