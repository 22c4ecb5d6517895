#pragma once
// Scene changes of the game go through here: with a loading view among the
// live objects the change runs behind it, otherwise it happens at once (both
// actions still run, begin first). The calling behaviour is only there so the
// call reads like the rest of the game; it is not used.
#include <functional>
#include <string>

#include "data/enums/SceneEnums.h"

namespace engine {
class Behaviour;
}
class LoadingManager;

class LoadingManagerExtension {
 public:
  using Action = std::function<void()>;
  using SceneID = SceneEnums::SceneID;

  static LoadingManager* ExecuteLoading(engine::Behaviour* mono, SceneID sceneID);
  static LoadingManager* ExecuteLoading(engine::Behaviour* mono, SceneID sceneID, Action onEnd);
  static LoadingManager* ExecuteLoading(engine::Behaviour* mono, const std::string& scene);
  static LoadingManager* ExecuteLoading(engine::Behaviour* mono, const std::string& scene, const std::string& message);
  static LoadingManager* ExecuteLoading(engine::Behaviour* mono, const std::string& scene, Action onStart);
  static LoadingManager* ExecuteLoading(engine::Behaviour* mono, const std::string& scene, Action onStart,
                                        Action onEnd);
  static LoadingManager* ExecuteLoading(const std::string& scene, Action onStart, Action onEnd,
                                        const std::string& message);
};
