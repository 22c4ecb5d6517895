#pragma once
// The game's full-screen loading view: fades in, loads the target scene in the
// background with a progress bar, stays up at least about one second and fades
// out once the new scene runs. It is kept across scene loads (otherwise the
// switch would end its own loading routine halfway); the view is a child
// object that is shown only while a load runs.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/SingletonBehaviour.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class CanvasGroup;
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace engine

class LoadingManager : public engine::SingletonBehaviour<LoadingManager> {
 public:
  using Action = std::function<void()>;

  engine::CanvasGroup* _CanvasGroup = nullptr;
  engine::Text* UILoadingInformation = nullptr;
  engine::Image* progressImg = nullptr;
  Action _OnBeginLoading;
  Action _OnEndLoading;

  LoadingManager* Execute(const std::string& sceneLoad, bool isFade, bool isUseSplashScreen,
                          const std::string& message);
  LoadingManager* RegisterEvent(Action onBegin, Action onEnd);

  bool isLoading() const;

  // Builds the view (layout "LoadingView") on its own canvas, hidden, and
  // attaches the manager; a second call while one lives makes a duplicate
  // that removes itself.
  static LoadingManager& create(engine::Engine& engine);

 protected:
  bool persistent() const override { return true; }

 private:
  engine::Routine loadingRoutine(std::string scene, bool isUseSplashScreen);
  engine::GameObject* viewObject() const;

  engine::RoutineHandle routine_;
};
