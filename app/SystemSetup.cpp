/*
 * Prepares the engine for the game: publisher settings and services first, then the game tables,
 * the scenes, and last the helpers that command-line options ask for. Settings or tables that
 * cannot be loaded end the process with exit code 2. Helpers that need a certain scene wait in
 * scene-changed listeners, since no scene exists yet while the setup runs.
 */
#include "app/SystemSetup.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "account/PanelPersonInfoTip.h"
#include "ads/AdServices.h"
#include "data/GameDataStartup.h"
#include "data/enums/SceneEnums.h"
#include "data/tables/TableError.h"
#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/platform/GalleryScene.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelManager.h"
#include "start/KivoBoot.h"
#include "start/PublisherServices.h"
#include "start/StartScenes.h"
#include "ui/GameScene.h"
#include "ads/facade/AdsManager.h"
#include "app/AutoPlayer.h"
#include "app/ScriptedPresses.h"
#include "features/BonusManager.h"
#include "features/WheelLuckyManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/scene/Transform.h"
#include "start/session/PublisherSettings.h"

namespace {

// --accept-consent: presses the consent panel's accept button as a player
// would, so the panel's own callback stores the answer.
class ConsentAutoAccept : public engine::Behaviour {
 public:
  // Tries again on each frame while the panel is shown, until the click is taken. The message is
  // logged only when click() reports success.
  void Update() override {
    auto* pm = engine().findSubsystem<engine::PanelManager>();
    engine::Panel* panel = pm ? pm->find(PanelPersonInfoTip::Name) : nullptr;
    if (!panel || !panel->isShown()) return;
    if (auto* sure = panel->find<engine::Button>("btnSure"); sure && sure->click())
      engine::logInfo("consent accepted from the command line");
  }
};

// Ends the process on the spot, without unwinding the callers' stack. As it does not return,
// clientSettings may use the settings straight after its check.
[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "turret-merge: %s\n", what.c_str());
  std::exit(2);
}

PublisherSettings clientSettings(const AppOptions& o) {
  std::string error;
  auto settings = PublisherSettings::loadFile(PublisherSettings::defaultPath(), &error);
  if (!settings) fail(error);
  // --server wins over the address in the settings file; the rest of the file still applies.
  if (!o.server.empty()) settings->serverBaseUrl = o.server;
  return *settings;
}

}  // namespace

void setupSystem(engine::Engine& engine, const AppOptions& options) {
  const PublisherSettings settings = clientSettings(options);
  installPublisherServices(engine, settings);
  installAdServices(engine);
  if (!options.presses.empty()) {
    auto& go = engine.createObject("ScriptedPresses");
    // The object is made before the first scene loads and has to last until the game scene runs,
    // so it must survive scene changes.
    engine.dontDestroyOnLoad(go);
    go.addComponent<ScriptedPresses>().names = options.presses;
  }
  // Both must agree: --no-ads can switch the videos off, but it cannot switch them on against the
  // settings.
  AdsManager::DefaultRewardVideoAvailable = settings.isRewardVideoAvailable && !options.noAds;
  try {
    GameDataStartup::Start(engine, GameTables::DefaultDirectory(), options.lang);
  } catch (const TableError& e) {
    fail(e.what());
  }
  StartScenes::registerAll(engine);
  // The real game scene replaces the start layer's placeholder at the same position.
  engine.scenes().addScene(StartScenes::kGame, SceneEnums::GetSceneString(SceneEnums::SceneID::SceneDev), GameScene::build);
  engine.scenes().addScene(90, engine::GalleryScene::kName, engine::GalleryScene::build);
  // The game scene with the wheel open or the bonus dialog showing, for looking at those screens.
  engine.scenes().addScene(91, "wheel", [](engine::Engine& e) {
    GameScene::build(e);
    // The manager is looked up when the delay ends, not while the scene is being built; if it is
    // not there, nothing opens. The bonus scene below works the same way.
    e.subsystem<engine::TweenManager>().delayedCall(0.2, [&e] {
      if (auto* wheel = WheelLuckyManager::InstanceIn(e)) wheel->EnableWheelLuckyManager();
    });
  });
  engine.scenes().addScene(92, "bonus", [](engine::Engine& e) {
    GameScene::build(e);
    e.subsystem<engine::TweenManager>().delayedCall(0.5, [&e] {
      if (auto* bonus = BonusManager::InstanceIn(e)) {
        // The bonus kind and its enabled flag are set by hand before the position is posted, so
        // the dialog does not depend on play having led to it.
        bonus->_BonusCurrencyId = BonusEnums::BonusId::X5Cash;
        bonus->is_enabled_bonus_currency = true;
        bonus->PostPositionBonusCoins(bonus->transform_bonus_coins->position());
      }
    });
  });

  if (options.autoplay)
    engine.scenes().addSceneChangedListener([&engine](int index, const std::string&) {
      if (index == StartScenes::kGame) engine.createObject("AutoPlayer").addComponent<AutoPlayer>();
    });

  if (options.acceptConsent) {
    auto& go = engine.createObject("ConsentAutoAccept");
    engine.dontDestroyOnLoad(go);
    go.addComponent<ConsentAutoAccept>();
  } else if (!options.autoplay) {
    // The boot object is made by the start scene; tell whoever runs us what it waits for.
    engine.scenes().addSceneChangedListener([&engine](int index, const std::string&) {
      if (index != StartScenes::kStart) return;
      // The boot object is looked up only once the start scene has been entered, because it does
      // not exist during the setup.
      if (auto* boot = engine.findObjectOfType<KivoBoot>())
        boot->onWaitingForConsent = [] {
          std::printf("waiting for consent: accept the panel (or run with --accept-consent)\n");
          // Output to a pipe is buffered in blocks, so without the flush a waiting script might
          // not see the line.
          std::fflush(stdout);
        };
    });
  }
}
