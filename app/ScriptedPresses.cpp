/*
 * Presses the listed buttons in order, one at a time, searching every root object for each name.
 */
#include "app/ScriptedPresses.h"

#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/ui/Button.h"
#include "engine/ui/ViewFind.h"
#include "game/core/ApplicationManager.h"

void ScriptedPresses::Update() {
  if (next_ >= names.size() || !ApplicationManager::IsGameReady) return;
  // The first press comes on the 30th ready frame. A name not found is used up too, so it cannot
  // block the rest.
  if (--wait_ > 0) return;
  wait_ = kFramesApart;
  const std::string& name = names[next_++];
  for (engine::GameObject* root : engine().rootObjects())
    if (auto* b = engine::ViewFind::Child<engine::Button>(*root, name)) {
      engine::logInfo("press@@@{} {}", name, b->click() ? "pressed" : "inactive");
      return;
    }
  engine::logWarn("press@@@{} not found", name);
}
