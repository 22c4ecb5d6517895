#pragma once
// The real game scene ("Scene-Dev") on the system fixture's engine, with the
// game data loaded from assets/, and a finger that presses, moves and
// releases at world positions through the engine's touch input.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "data/constants/GameConfig.h"
#include "data/language/ApplicationLanguage.h"
#include "data/save/Contains.h"
#include "data/save/PlayerData.h"
#include "data/tables/GameTables.h"
#include "engine/input/TouchInput.h"
#include "engine/view/Camera.h"
#include "game/core/ApplicationManager.h"
#include "game/grid/BoxBehaviour.h"
#include "game/grid/GameManager.h"
#include "game/grid/NodeComponent.h"
#include "tests/support/system/SystemFixture.h"
#include "ui/GameScene.h"
#include "ui/UIGameManager.h"

class GridFixture : public SystemFixture {
 public:
  GridFixture() {
    PlayerData::ResetForTests();
    Contains::ResetForTests();
    GameConfig::ResetForTests();
    GameTables::Load();
    PlayerData::Load();
    // The tutorial and the hints dim the screen: tests of the game itself start past them.
    CompleteTutorial();
    engine().scenes().addScene(0, "Scene-Dev", GameScene::build);
  }
  ~GridFixture() override {
    // The scene's items leave the grid (and the earnings) while the save data is still there.
    engine().scenes().addScene(9, "Empty", [](engine::Engine&) {});
    engine().scenes().loadScene("Empty");
    stepFrames(1);
    PlayerData::ResetForTests();
    Contains::ResetForTests();
    GameConfig::ResetForTests();
    ApplicationManager::IsGameReady = false;
  }

  // Items saved in cells before the scene starts: {x, y, level}.
  void SaveCells(std::initializer_list<std::tuple<int, int, int>> cells) {
    for (auto [x, y, level] : cells) PlayerData::SaveItemStatic(level, x, y);
  }
  // Past the first lesson and every later hint.
  void CompleteTutorial() {
    for (int id = 1; id < TutorialEnums::GetSizeTutorial(); ++id)
      PlayerData::SaveTutorial(static_cast<TutorialEnums::TutorialId>(id), true);
  }
  // A player who has not been through the first-minute tutorial.
  void NewPlayer() { PlayerData::SaveTutorial(TutorialEnums::TutorialId::HowToPlayGame, false); }

  void StartScene() {
    engine().scenes().loadScene("Scene-Dev");
    stepFrames(3);
    Settle();
  }
  // Lets every running grid animation end.
  void Settle() { stepFrames(60); }

  GameManager& grid() { return *GameManager::InstanceIn(engine()); }
  UIGameManager& screen() { return *UIGameManager::InstanceIn(engine()); }
  NodeComponent* At(int x, int y) { return grid().GetNodeInGrid(x, y); }
  int LevelAt(int x, int y) {
    NodeComponent* n = At(x, y);
    return n ? n->GetLevel() : -1;
  }
  // The first cell, column by column, that holds a box.
  std::optional<std::pair<int, int>> BoxCell() {
    for (int x = 0; x < grid()._Column(); ++x)
      for (int y = 0; y < grid()._Row(); ++y)
        if (dynamic_cast<BoxBehaviour*>(At(x, y))) return std::pair{x, y};
    return std::nullopt;
  }
  // The picture of a cell stands half a cell above its position: a finger on it.
  engine::Vec3 Finger(int x, int y) {
    engine::Vec3 p = grid().GetPositionWithIndex(x, y);
    return {p.x, p.y + GameScene::kCellHeight * 0.5f, 0};
  }

  engine::Vec2 Screen(engine::Vec3 world) { return engine().subsystem<engine::Camera>().worldToScreen({world.x, world.y}); }
  void Press(engine::Vec3 w) {
    engine().subsystem<engine::TouchInput>().press(Screen(w));
    stepFrames(1);
  }
  void MoveTo(engine::Vec3 w, int steps = 6) {
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      engine().subsystem<engine::TouchInput>().move(Screen(last_ + (w - last_) * t));
      stepFrames(1);
    }
    last_ = w;
  }
  void Release(engine::Vec3 w) {
    engine().subsystem<engine::TouchInput>().release(Screen(w));
    stepFrames(1);
  }
  // Press on `from`, move to `to` in small steps, release there.
  void Drag(engine::Vec3 from, engine::Vec3 to) {
    last_ = from;
    Press(from);
    MoveTo(to);
    Release(to);
  }
  void Tap(engine::Vec3 at) {
    Press(at);
    Release(at);
  }

 private:
  engine::Vec3 last_{};
};
