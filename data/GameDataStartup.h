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
class ILocale;
}

class GameDataStartup {
 public:
  static void Start(engine::Engine& engine, const std::string& tablesDirectory = GameTables::DefaultDirectory(),
                    const std::string& chosenLanguage = "");
  // After the store was replaced (an imported save): the save data read again
  // and the texts switched to its language.
  static void ReloadSave(engine::Engine& engine);

 private:
  static void UseSavedLanguage(engine::ILocale& locale);
};
