/*
 * Covers a scene change with a view that fades in, holds while the scene loads and fades out
 * again. RegisterEvent stores the two actions, then Execute shows the view and starts
 * loadingRoutine, which runs the begin action once the view is opaque and the end action after the
 * fade-out. The routine, the alpha and the progress bar all work on the one view built by create.
 */
#include "start/LoadingManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/routine/PredicateWait.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/RoutineWait.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace {
// Above the scenes' own screens, below the panel manager's canvas.
constexpr int kViewSortingOrder = 90;
}  // namespace

LoadingManager& LoadingManager::create(engine::Engine& engine) {
  engine::GameObject& root = engine.createObject("LoadingManager");
  root.addComponent<engine::Canvas>().sortingOrder = kViewSortingOrder;
  engine::GameObject& view = engine.subsystem<engine::LayoutLoader>().build("LoadingView", &root.transform());
  auto& mgr = root.addComponent<LoadingManager>();
  mgr._CanvasGroup = view.getComponent<engine::CanvasGroup>();
  // The fades need a group to act on, so one is added when the layout has none.
  if (!mgr._CanvasGroup) mgr._CanvasGroup = &view.addComponent<engine::CanvasGroup>();
  if (auto* t = view.findChild("UILoadingInformation")) mgr.UILoadingInformation = t->getComponent<engine::Text>();
  if (auto* p = view.findChild("progressBg/progressImg")) mgr.progressImg = p->getComponent<engine::Image>();
  view.setActive(false);
  return mgr;
}

engine::GameObject* LoadingManager::viewObject() const {
  return _CanvasGroup ? &_CanvasGroup->gameObject() : &gameObject();
}

bool LoadingManager::isLoading() const {
  const auto* s = engine().findSubsystem<engine::RoutineScheduler>();
  return s && s->isRunning(routine_);
}

LoadingManager* LoadingManager::RegisterEvent(Action onBegin, Action onEnd) {
  _OnBeginLoading = std::move(onBegin);
  _OnEndLoading = std::move(onEnd);
  return this;
}

LoadingManager* LoadingManager::Execute(const std::string& sceneLoad, bool /*isFade*/, bool isUseSplashScreen,
                                        const std::string& message) {
  // A second load while one runs takes over; two routines would fight over the alpha.
  stopRoutine(routine_);
  viewObject()->setActive(true);
  if (UILoadingInformation) UILoadingInformation->text = message;
  if (_CanvasGroup) _CanvasGroup->alpha = 0;
  routine_ = startRoutine(loadingRoutine(sceneLoad, isUseSplashScreen));
  return this;
}

// The scene name is taken by value: the routine runs on after Execute returns, when the caller's
// string may be gone.
engine::Routine LoadingManager::loadingRoutine(std::string scene, bool isUseSplashScreen) {
  engine::Engine& e = engine();
  auto alpha = [this] { return _CanvasGroup ? _CanvasGroup->alpha : 1.0f; };
  auto setAlpha = [this](float a) {
    if (_CanvasGroup) _CanvasGroup->alpha = std::clamp(a, 0.0f, 1.0f);
  };

  while (alpha() < 1) {
    // Five per second makes a fade of about 0.2 seconds: with frames of 0.02 seconds alpha rises
    // by 0.1 each.
    setAlpha(alpha() + 5 * e.clock().deltaTime());
    co_await engine::nextFrame();
  }
  // Emptied before the call, so the action runs once and a new one registered from inside it is
  // kept.
  if (Action begin = std::exchange(_OnBeginLoading, nullptr)) begin();

  if (!isUseSplashScreen) {
    e.scenes().loadScene(scene);
  } else {
    auto op = e.scenes().loadSceneAsync(scene);
    if (op) {
      op->allowSceneActivation = false;
      const double startedAt = e.clock().time();
      if (progressImg) progressImg->setFillAmount(op->progress());
      while (op->progress() < 0.9f) {
        if (progressImg) progressImg->setFillAmount(op->progress());
        co_await engine::nextFrame();
      }
      setAlpha(1);
      // Waits out the rest of one second counted from the start of the load: 0.3 seconds of
      // loading leave 0.7 to wait, 1.5 leave none.
      co_await engine::waitForSeconds(std::clamp(1.0 - (e.clock().time() - startedAt), 0.0, 1.0));
      op->allowSceneActivation = true;
    } else {
      engine::logWarn("LoadingManager@@@no scene named {}", scene);
    }
  }

  while (alpha() > 0) {
    setAlpha(alpha() - 5 * e.clock().deltaTime());
    co_await engine::nextFrame();
  }
  if (_OnEndLoading) _OnEndLoading();
  viewObject()->setActive(false);
}
