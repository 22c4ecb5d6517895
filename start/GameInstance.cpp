/*
 * Begins the loading transition to sceneID when its object starts.
 */
#include "start/GameInstance.h"

#include "start/LoadingManagerExtension.h"

void GameInstance::Start() { LoadingManagerExtension::ExecuteLoading(this, sceneID); }
