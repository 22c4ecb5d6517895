#pragma once
// The real game scene with the English texts bound, a record of the action
// and mission events posted, and a finger for the screen's buttons.
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>

#include "data/events/ActionEventDispatcher.h"
#include "data/events/MissionEventDispatcher.h"
#include "engine/input/TouchInput.h"
#include "engine/locale/JsonLocale.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewFind.h"
#include "engine/view/Letterbox.h"
#include "game/message/MessageManager.h"
#include "game/message/UIMessageManager.h"
#include "tests/game/grid/GridFixture.h"

class RewardFixture : public GridFixture {
 protected:
  RewardFixture() {
    locale = engine::JsonLocale::loadOrEmpty(engine::JsonLocale::defaultDir(), "en");
    ApplicationLanguage::Bind(*locale);
  }
  ~RewardFixture() override { ApplicationLanguage::ResetForTests(); }

  // Starts the scene and records every action and mission event from then on.
  void StartRecorded() {
    StartScene();
    auto* actions = ActionEventDispatcher::InstanceIn(engine());
    for (int id = 1; id < static_cast<int>(ActionEnums::ActionString.size()); ++id) {
      EventCallback cb([this, id](const std::any&) { ++actionsPosted[id]; });
      actions->RegisterEvent(static_cast<ActionEnums::ActionID>(id), cb);
    }
    auto* missions = MissionEventDispatcher::InstanceIn(engine());
    for (int id = 0; id < MissionEnums::GetSize(); ++id) {
      EventCallback cb([this, id](const std::any&) { ++missionsPosted[id]; });
      missions->RegisterEvent(static_cast<MissionEnums::MissionId>(id), cb);
    }
  }
  int Posted(ActionEnums::ActionID id) { return actionsPosted[static_cast<int>(id)]; }
  int Posted(MissionEnums::MissionId id) { return missionsPosted[static_cast<int>(id)]; }

  ApplicationManager& app() { return *ApplicationManager::InstanceIn(engine()); }
  UIMessageManager& bannerView() { return *MessageManager::InstanceIn(engine())->_UiMessageManager; }
  // The banner's text while it shows, "" when hidden.
  std::string Banner() { return bannerView().IsShown() ? bannerView().Message() : std::string(); }

  // Any object of the scene by name (first found among the roots' trees).
  engine::GameObject* Find(const std::string& name) {
    for (engine::GameObject* root : engine().rootObjects())
      if (engine::GameObject* g = engine::ViewFind::Object(*root, name)) return g;
    return nullptr;
  }
  engine::Button* ButtonNamed(const std::string& name) {
    engine::GameObject* g = Find(name);
    return g ? g->getComponent<engine::Button>() : nullptr;
  }
  // A finger press and release on the centre of a UI element, through the touch input.
  void Touch(const std::string& name) {
    engine::GameObject* g = Find(name);
    ASSERT_NE(g, nullptr) << name;
    Touch(*g);
  }
  void Touch(engine::GameObject& g) {
    const engine::Vec3 c = g.transform().position();
    const engine::Vec2 at = engine::Letterbox::canvasToScreen({c.x, c.y});
    engine().subsystem<engine::TouchInput>().press(at);
    engine().subsystem<engine::TouchInput>().release(at);
    stepFrames(3);
  }

  std::shared_ptr<engine::JsonLocale> locale;
  std::map<int, int> actionsPosted;
  std::map<int, int> missionsPosted;
};
