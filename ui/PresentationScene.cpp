/*
 * Builds the overlay and dialog views from their layouts, gives each its own canvas, and connects
 * them to the managers, the global hooks and the buttons of the game screen. Each view component
 * is bound before anything here can open it. Hooks reach managers through the engine at call time,
 * while the dialog callbacks hold direct references to the components created here.
 */
#include "ui/PresentationScene.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ViewFind.h"
#include "game/grid/GameHooks.h"
#include "ui/TutorialManager.h"
#include "game/level/LevelPlayerManager.h"
#include "ui/UIRateManager.h"
#include "ui/UIUpdateManager.h"
#include "ui/StatisticsManager.h"
#include "ui/UIExchangeManager.h"
#include "ui/UISettingsManager.h"
#include "ui/UIStatisticsManager.h"
#include "ui/UITutorial.h"

namespace {
constexpr int kTutorialAboveDialogs = 5;  // over the dialogs, under the message banner
}  // namespace

void PresentationScene::Build(engine::Engine& e, engine::GameObject& managers, engine::GameObject& screen,
                              int dialogCanvas) {
  engine::GameObject& tutorialView = e.subsystem<engine::LayoutLoader>().build("UITutorial");
  // With dialogCanvas at 20, for example, the tutorial would sort at 25 while the dialogs stay at
  // 20.
  tutorialView.addComponent<engine::Canvas>().sortingOrder = dialogCanvas + kTutorialAboveDialogs;
  auto& overlay = tutorialView.addComponent<UITutorial>();
  overlay.Bind();
  // The manager gets a plain pointer to the overlay, so the overlay must exist first and stay
  // alive while the manager uses it.
  managers.addComponent<TutorialManager>()._UiTutorial = &overlay;
  // The hooks outlive the scene: they look the manager up when called.
  engine::Engine* en = &e;
  e.subsystem<GameHooks>().PostTapAnyWhere = [en] {
    if (TutorialManager* t = TutorialManager::InstanceIn(*en)) t->PostTapAnyWhere();
  };
  e.subsystem<GameHooks>().PostCompletedTutorial = [en](TutorialEnums::TutorialId id) {
    if (TutorialManager* t = TutorialManager::InstanceIn(*en)) t->PostCompletedTutorial(id);
  };

  engine::GameObject& settingsView = e.subsystem<engine::LayoutLoader>().build("UISettingsManager");
  settingsView.addComponent<engine::Canvas>().sortingOrder = dialogCanvas;
  auto& settings = settingsView.addComponent<UISettingsManager>();
  settings.Bind();
  managers.addComponent<StatisticsManager>();
  // With no statistics manager present, the opened box is simply not counted.
  e.subsystem<GameHooks>().BoxOpened = [en] {
    if (StatisticsManager* s = StatisticsManager::InstanceIn(*en)) ++s->boxes_opened;
  };
  engine::GameObject& statisticsView = e.subsystem<engine::LayoutLoader>().build("UIStatisticsManager");
  statisticsView.addComponent<engine::Canvas>().sortingOrder = dialogCanvas;
  auto& statistics = statisticsView.addComponent<UIStatisticsManager>();
  statistics.Bind();
  // Set only now because the callback needs both dialogs. Settings is hidden before statistics is
  // shown, as the two share one sorting order.
  settings.onStatistics = [&settings, &statistics] {
    settings.DisableHud();
    statistics.EnableHud();
  };
  engine::GameObject& rateView = e.subsystem<engine::LayoutLoader>().build("UIRateManager");
  rateView.addComponent<engine::Canvas>().sortingOrder = dialogCanvas;
  auto& rate = rateView.addComponent<UIRateManager>();
  rate.Bind();
  // The level manager must already exist when Build runs; otherwise the level check is never
  // connected to the rate dialog.
  if (LevelPlayerManager* levelUp = LevelPlayerManager::InstanceIn(e))
    levelUp->check_player_level_rate = [&rate] { rate.CheckPlayerLevelRate(); };

  engine::GameObject& updateView = e.subsystem<engine::LayoutLoader>().build("UIUpdateManager");
  updateView.addComponent<engine::Canvas>().sortingOrder = dialogCanvas;
  updateView.addComponent<UIUpdateManager>().Bind();

  engine::GameObject& exchangeView = e.subsystem<engine::LayoutLoader>().build("UIExchangeManager");
  exchangeView.addComponent<engine::Canvas>().sortingOrder = dialogCanvas;
  auto& exchange = exchangeView.addComponent<UIExchangeManager>();
  exchange.Bind();
  // A screen without this button is accepted: the dialog is still built, but this route to it is
  // left out. The same holds for the settings button below.
  if (auto* button = engine::ViewFind::Child<engine::Button>(screen, "btnExchange")) {
    button->interactable = true;
    button->addListener([&exchange] { exchange.EnableHud(); });
  }

  if (auto* button = engine::ViewFind::Child<engine::Button>(screen, "btnSettings")) {
    button->interactable = true;
    button->addListener([&settings] { settings.EnableHud(); });
  }
}
