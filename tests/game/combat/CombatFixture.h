#pragma once
// The combat half of the game scene on a fresh engine: shipped tables, empty
// save data, a recorded sound list, and helpers to step frames and to place
// turrets and enemies.
#include <string>
#include <vector>

#include "data/constants/GameConfig.h"
#include "data/language/ApplicationLanguage.h"
#include "data/save/PlayerData.h"
#include "data/tables/GameTables.h"
#include "engine/scene/GameObject.h"
#include "game/combat/BulletsManager.h"
#include "game/combat/CombatScene.h"
#include "game/combat/GameActionManager.h"
#include "game/combat/WeaponBehaviour.h"
#include "game/enemy/EnemyBehaviour.h"
#include "game/enemy/EnemyManager.h"
#include "game/enemy/RoundFlow.h"
#include "tests/data/DataTestFixture.h"

class CombatTest : public DataTest {
 protected:
  static constexpr double kFrame = 1.0 / 64;  // exact in binary, so timings land on frames

  void SetUp() override {
    DataTest::SetUp();
    GameTables::Load();
    PlayerData::Load();
    GameConfig::_MaxLevel = GameTables::Get().LevelData.GetMaxLevel();
  }
  void TearDown() override {
    world.reset();
    GameTables::ResetForTests();
    ApplicationLanguage::ResetForTests();
    DataTest::TearDown();
  }

  void Build(CombatLayout layout = {}) {
    parts = CombatScene::Build(*world, nullptr, layout);
    parts.actions->play_sound = [this](AudioEnums::SoundId id) { sounds.push_back(id); };
    world->step(0);  // Start of every manager
  }
  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) world->step(dt);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

  // A turret of an item level with one muzzle pointing up.
  WeaponBehaviour& Turret(int level, engine::Vec3 at = {0, -3, 0}) {
    engine::GameObject& go = world->createObject("Turret");
    go.transform().setPosition(at);
    engine::GameObject& muzzle = world->createObject("Muzzle", &go.transform());
    muzzle.transform().setLocalPosition({0, 0.4f, 0});
    WeaponBehaviour& weapon = go.addComponent<WeaponBehaviour>();
    weapon.transform_holder = {&muzzle.transform()};
    weapon.Init(GameTables::Get().WeaponData.GetWeapon(level), "Enemy");
    return weapon;
  }

  int Count(AudioEnums::SoundId id) const {
    int n = 0;
    for (auto s : sounds) n += s == id;
    return n;
  }

  CombatScene::Parts parts;
  std::vector<AudioEnums::SoundId> sounds;
};
