/*
 * Registers the four scenes of the build and constructs the objects of each when it is loaded. The
 * start screen and the loading view live on across loads, so the builders look for the existing
 * one first and create it only when there is none.
 */
#include "start/StartScenes.h"


#include "data/enums/SceneEnums.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "start/GameInstance.h"
#include "start/KivoBoot.h"
#include "start/KivoHome.h"
#include "start/KivoLoading.h"
#include "start/LoadingManager.h"

namespace {

using SceneID = SceneEnums::SceneID;

// The loading scene covers the start screen, which stays up behind it.
constexpr int kLoadingSceneSortingOrder = 20;

void ensureLoadingView(engine::Engine& e) {
  if (!LoadingManager::InstanceIn(e)) LoadingManager::create(e);
}

}  // namespace

// Each scene is registered under both a position and a name, because KivoLoading loads by position
// and LoadingManager by name. kGame must stay right after kLoading: KivoLoading loads the active
// position plus one, 1 + 1 = 2.
void StartScenes::registerAll(engine::Engine& e) {
  auto& scenes = e.scenes();
  scenes.addScene(kStart, SceneEnums::GetSceneString(SceneID::SceneInit), buildStartScene);
  scenes.addScene(kLoading, SceneEnums::GetSceneString(SceneID::SceneLoading), buildLoadingScene);
  scenes.addScene(kGame, SceneEnums::GetSceneString(SceneID::SceneDev), buildGameScene);
  scenes.addScene(kEmpty, SceneEnums::GetSceneString(SceneID::SceneEmpty), buildEmptyScene);
}

void StartScenes::buildStartScene(engine::Engine& e) {
  // The controller is kept across loads; coming back here shows the same one.
  if (KivoHome* home = KivoHome::InstanceIn(e))
    home->gameObject().setActive(true);
  else
    KivoHome::create(e);
  // Unlike the controller, the boot object is made anew on each load of this scene.
  e.createObject("KivoBoot").addComponent<KivoBoot>();
}

void StartScenes::buildLoadingScene(engine::Engine& e) {
  engine::GameObject& root = e.subsystem<engine::LayoutLoader>().build("KivoLoading");
  root.addComponent<engine::Canvas>().sortingOrder = kLoadingSceneSortingOrder;
  auto& loading = root.addComponent<KivoLoading>();
  if (auto* t = root.findChild("loadingText")) loading.loadingText = t->getComponent<engine::Text>();
  if (auto* i = root.findChild("barBg/loadingImage")) loading.loadingImage = i->getComponent<engine::Image>();
}

void StartScenes::buildGameScene(engine::Engine& e) {
  // The kept controller would otherwise stay active during the game.
  if (KivoHome* home = KivoHome::InstanceIn(e)) home->gameObject().setActive(false);
  engine::GameObject& root = e.subsystem<engine::LayoutLoader>().build("GameScene");
  root.addComponent<engine::Canvas>();
  // The app registers the real game scene (with its video button) over this stand-in.
  ensureLoadingView(e);
}

void StartScenes::buildEmptyScene(engine::Engine& e) {
  // Made first, so the view exists by the time GameInstance is added.
  ensureLoadingView(e);
  e.createObject("GameInstance").addComponent<GameInstance>().sceneID = SceneID::SceneDev;
}
