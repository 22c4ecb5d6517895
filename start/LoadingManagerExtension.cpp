/*
 * Starts a scene change, behind the loading view if there is one and directly otherwise. The
 * shorter overloads turn a scene id into its name, fill in what the caller left out and end in the
 * last one, which makes that choice.
 */
#include "start/LoadingManagerExtension.h"

#include "engine/core/Engine.h"
#include "start/LoadingManager.h"

LoadingManager* LoadingManagerExtension::ExecuteLoading(engine::Behaviour*, SceneID sceneID) {
  return ExecuteLoading(SceneEnums::GetSceneString(sceneID), nullptr, nullptr, "");
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(engine::Behaviour*, SceneID sceneID, Action onEnd) {
  return ExecuteLoading(SceneEnums::GetSceneString(sceneID), nullptr, std::move(onEnd), "");
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(engine::Behaviour*, const std::string& scene) {
  return ExecuteLoading(scene, nullptr, nullptr, "");
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(engine::Behaviour*, const std::string& scene,
                                                        const std::string& message) {
  return ExecuteLoading(scene, nullptr, nullptr, message);
}

// A single action after a scene name runs at the beginning, whereas after a scene id it runs at
// the end.
LoadingManager* LoadingManagerExtension::ExecuteLoading(engine::Behaviour*, const std::string& scene, Action onStart) {
  return ExecuteLoading(scene, std::move(onStart), nullptr, "");
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(engine::Behaviour*, const std::string& scene, Action onStart,
                                                        Action onEnd) {
  return ExecuteLoading(scene, std::move(onStart), std::move(onEnd), "");
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(const std::string& scene, Action onStart, Action onEnd,
                                                        const std::string& message) {
  if (LoadingManager* view = LoadingManager::Instance()) {
    // Null actions are handed over too, which clears those left from an earlier change.
    view->RegisterEvent(std::move(onStart), std::move(onEnd));
    return view->Execute(scene, true, true, message);
  }
  if (onStart) onStart();
  if (engine::Engine* e = engine::Engine::currentOrNull()) e->scenes().loadScene(scene);
  if (onEnd) onEnd();
  // Null tells the caller that no view took part, so the result must be checked before use.
  return nullptr;
}
