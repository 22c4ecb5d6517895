#pragma once
// What the game data needs once at start, in order: the configuration tables
// (a TableError stops the start, naming the file, row and field), the player's
// save data from the engine's key-value store, and the game's texts bound to
// the engine's locale: in `chosenLanguage` when given (the command line's
// choice, which is saved), else in the saved language.
#include <string>

#include "data/tables/GameTables.h"

namespace engine {
class Engine;
}

class GameDataStartup {
 public:
  static void Start(engine::Engine& engine, const std::string& tablesDirectory = GameTables::DefaultDirectory(),
                    const std::string& chosenLanguage = "");
};
