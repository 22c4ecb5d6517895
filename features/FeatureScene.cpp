/*
 * Wires the feature managers, their dialogs and the game screen's buttons together in one pass.
 * Managers come first, because the views are then stored in them and the button handlers refer to
 * them. Each dialog is its own layout with its own canvas, while the timers and badges are looked
 * up inside the existing game screen. A button or badge the screen lacks is skipped along with its
 * hub.
 */
#include "features/FeatureScene.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewFind.h"
#include "features/MissionManager.h"
#include "features/MoreCashManager.h"
#include "features/OfflineManager.h"
#include "features/SpeedUpManager.h"
#include "features/UIMissionManager.h"
#include "features/UIMoreCashHub.h"
#include "features/UIMultiRewardCoinsHub.h"
#include "features/UIOfflineManager.h"
#include "features/UISpeedUpHub.h"
#include "features/UISpeedUpManager.h"
#include "game/combat/GameActionManager.h"

using engine::ViewFind;

namespace {

engine::GameObject& Dialog(engine::Engine& e, const char* layout, int order) {
  engine::GameObject& root = e.subsystem<engine::LayoutLoader>().build(layout);
  root.addComponent<engine::Canvas>().sortingOrder = order;
  return root;
}

// Makes the button pressable whatever its layout says. When the screen has no such button, the
// handler is dropped.
void OnPress(engine::GameObject& screen, const char* button, engine::Button::Handler h) {
  if (auto* b = ViewFind::Child<engine::Button>(screen, button)) {
    b->interactable = true;
    b->addListener(std::move(h));
  }
}

}  // namespace

void FeatureScene::Build(engine::Engine& e, engine::GameObject& managers, engine::GameObject& screen, int dialogCanvas) {
  // Mission rewards look this manager up by instance, so one is added only when the scene has none
  // yet.
  if (!GameActionManager::InstanceIn(e)) managers.addComponent<GameActionManager>();
  auto& speedUp = managers.addComponent<SpeedUpManager>();
  auto& moreCash = managers.addComponent<MoreCashManager>();
  managers.addComponent<MissionManager>();
  auto& offline = managers.addComponent<OfflineManager>();
  offline.LoadOnStart = true;

  auto& speedUpView = Dialog(e, "UISpeedUpManager", dialogCanvas).addComponent<UISpeedUpManager>();
  speedUpView.Bind();
  speedUp._UiSpeedUpManager = &speedUpView;
  moreCash.Bind(Dialog(e, "UIMoreCash", dialogCanvas));
  auto& missionView = Dialog(e, "UIMissionManager", dialogCanvas).addComponent<UIMissionManager>();
  missionView.Bind();
  // The badges belong to the game screen rather than the dialog, so Bind cannot find them and they
  // are set here.
  missionView.badge_glow = ViewFind::Object(screen, "missionGlow");
  missionView.badge_new = ViewFind::Object(screen, "missionNew");
  // One canvas order above the other dialogs: with dialogCanvas at 10 this one sorts at 11 and
  // covers them when both are open.
  auto& offlineView = Dialog(e, "UIOfflineManager", dialogCanvas + 1).addComponent<UIOfflineManager>();
  offlineView.Bind();
  offline._UiOfflineManager = &offlineView;

  // The hub sits on the button itself, and its parts are searched below that button only.
  if (engine::GameObject* button = ViewFind::Object(screen, "btnSpeedUp")) {
    auto& hub = button->addComponent<UISpeedUpHub>();
    hub._TransformTimeProcess = ViewFind::Object(*button, "speedUpTimeHub");
    hub._TransformSpeedUpIcon = ViewFind::Object(*button, "speedUpIcon");
    hub._TextProcessTimeOnHud = ViewFind::Child<engine::Text>(*button, "speedUpTime");
  }
  if (engine::GameObject* button = ViewFind::Object(screen, "btnMoreCash")) {
    auto& hub = button->addComponent<UIMoreCashHub>();
    hub._TransformTimeProcess = ViewFind::Object(*button, "moreCashTimeHub");
    hub._TextProcessTimeOnHud = ViewFind::Child<engine::Text>(*button, "moreCashTime");
  }
  if (engine::GameObject* badge = ViewFind::Object(screen, "multiCoinsHub")) {
    auto& hub = screen.addComponent<UIMultiRewardCoinsHub>();  // the badge itself starts hidden
    hub._TransformHub = badge;
    hub._TextHub = ViewFind::Child<engine::Text>(*badge, "multiCoinsText");
  }
  // The handlers hold references to the views and managers, so those components must live as long
  // as the buttons can be pressed.
  OnPress(screen, "btnSpeedUp", [&speedUpView] { speedUpView.EnableHud(); });
  OnPress(screen, "btnMoreCash", [&moreCash] { moreCash.EnableHud(); });
  OnPress(screen, "btnMissions", [&missionView] { missionView.InteractOpen(); });
}
