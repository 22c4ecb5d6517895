#include "features/UIOfflineManager.h"

#include "engine/scene/GameObject.h"

void UIOfflineManager::Open(OfflineManager&) { gameObject().setActive(true); }
void UIOfflineManager::Close() { gameObject().setActive(false); }
