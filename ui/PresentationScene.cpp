#include "ui/PresentationScene.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ViewFind.h"
#include "ui/UISettingsManager.h"

void PresentationScene::Build(engine::Engine& e, engine::GameObject& /*managers*/, engine::GameObject& screen,
                              int dialogCanvas) {
  engine::GameObject& settingsView = e.subsystem<engine::LayoutLoader>().build("UISettingsManager");
  settingsView.addComponent<engine::Canvas>().sortingOrder = dialogCanvas;
  auto& settings = settingsView.addComponent<UISettingsManager>();
  settings.Bind();
  if (auto* button = engine::ViewFind::Child<engine::Button>(screen, "btnSettings")) {
    button->interactable = true;
    button->addListener([&settings] { settings.EnableHud(); });
  }
}
