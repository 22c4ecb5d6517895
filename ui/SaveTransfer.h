#pragma once
// The save code from the statistics screen: copies the whole save to the clipboard,
// and replaces it with a code pasted from the clipboard. A pasted code is
// checked first; a bad one changes nothing and the banner says why. A good
// one is written when the game scene has ended (so nothing the scene still
// holds is written over it), with the old save kept as a backup file in the
// data folder, and the scene starts again on the new save.
#include <string>

#include "data/save/SaveCode.h"

namespace engine {
class Engine;
}

class SaveTransfer {
 public:
  // Writes what the scene holds in memory, then the code to the clipboard; the banner says how it went.
  static void ExportToClipboard(engine::Engine& engine);
  // False when the clipboard's text was refused (the banner says why).
  static bool ImportFromClipboard(engine::Engine& engine);

  // The banner's text for an outcome, in the game's language.
  static std::string Message(SaveCode::Problem problem, const std::string& key);
};
