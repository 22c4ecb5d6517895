/*
 * Switches a dialog's hud, the grid's touches and the application's open dialog together, skipping
 * whichever of them is absent.
 */
#include "ui/DialogHud.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/ApplicationManager.h"
#include "game/grid/GameManager.h"

void DialogHud::Open(engine::Engine& e, IDialog& dialog, engine::GameObject* hud) {
  if (ApplicationManager* app = ApplicationManager::InstanceIn(e)) app->SetDialog(&dialog);
  if (hud) hud->setActive(true);
  if (GameManager* grid = GameManager::InstanceIn(e)) grid->DisableTouch();
}

bool DialogHud::Close(engine::Engine& e, IDialog& dialog, engine::GameObject* hud) {
  // Closing a hidden hud stops here; otherwise it would turn the grid's touches on beneath another
  // open dialog.
  if (!IsShown(hud)) return false;
  hud->setActive(false);
  if (GameManager* grid = GameManager::InstanceIn(e)) grid->EnableTouch();
  if (ApplicationManager* app = ApplicationManager::InstanceIn(e)) app->UnSetDialog(&dialog);
  return true;
}

bool DialogHud::IsShown(const engine::GameObject* hud) { return hud && hud->activeSelf(); }
