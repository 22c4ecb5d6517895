#pragma once
// An engine with the game's tables, save data loaded from a recording store,
// both event dispatchers and the shared game actions; records the action
// events posted. Restart() builds the engine again on the same store.
#include <any>
#include <string>
#include <utility>
#include <vector>

#include "data/enums/ActionEnums.h"
#include "data/events/ActionEventDispatcher.h"
#include "data/events/MissionEventDispatcher.h"
#include "data/pool/PoolManager.h"
#include "data/save/PlayerData.h"
#include "data/tables/GameTables.h"
#include "game/combat/GameActionManager.h"
#include "game/core/ApplicationManager.h"
#include "tests/data/DataTestFixture.h"

class FeatureTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    GameTables::Load();
    Boot();
  }
  void TearDown() override {
    world.reset();
    GameTables::ResetForTests();
    DataTest::TearDown();
  }

  // The game closed and started again `awaySeconds` later.
  void RestartAfter(double awaySeconds) {
    DataTest::Restart();
    posts.clear();
    wall->advanceSeconds(awaySeconds);
    Boot();
  }

  void Step(double seconds, double dt = 0.25) {
    for (double t = 0; t < seconds - 1e-9; t += dt) {
      wall->advanceSeconds(dt);
      world->step(dt);
    }
  }

  int Posts(ActionEnums::ActionID id) const {
    int n = 0;
    for (auto& p : posts) n += p.first == id;
    return n;
  }
  // The bool argument of the latest post of `id`.
  bool LastFlag(ActionEnums::ActionID id) const {
    for (auto it = posts.rbegin(); it != posts.rend(); ++it)
      if (it->first == id) return std::any_cast<bool>(it->second);
    ADD_FAILURE() << "no post of " << ActionEnums::GetActionString(id);
    return false;
  }

  std::vector<std::pair<ActionEnums::ActionID, std::any>> posts;

 private:
  void Boot() {
    PlayerData::Load();
    auto& managers = world->createObject("Managers");
    auto& events = managers.addComponent<ActionEventDispatcher>();
    managers.addComponent<MissionEventDispatcher>();
    managers.addComponent<PoolManager>();
    managers.addComponent<GameActionManager>();
    managers.addComponent<ApplicationManager>();
    for (int i = 0; i < static_cast<int>(ActionEnums::ActionString.size()); ++i) {
      const auto id = static_cast<ActionEnums::ActionID>(i);
      events.RegisterEvent(id, EventCallback([this, id](const std::any& a) { posts.emplace_back(id, a); }));
    }
  }
};
