/*
 * Counts frames only after a different scene has become active, then hands over the text and
 * destroys itself.
 */
#include "ui/SaveImportNotice.h"

#include "engine/core/Engine.h"
#include "game/core/ApplicationManager.h"

void SaveImportNotice::Update() {
  if (engine().scenes().activeSceneId() == sceneId || ++frames_ < kWaitFrames) return;
  if (ApplicationManager* app = ApplicationManager::InstanceIn(engine())) app->ShowMessage(text);
  engine().destroy(&gameObject());
}
