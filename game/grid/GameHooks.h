#pragma once
// The grid's calls into parts of the game that come later (tutorial, flying
// bonus, unlock panel, experience, weapons, earnings, sounds). Each hook is
// empty until the part that answers it fills it in, so the grid works alone.
// One set per engine: engine.subsystem<GameHooks>().
#include <functional>

#include "data/enums/AudioEnums.h"
#include "data/enums/TutorialEnums.h"
#include "engine/core/EngineSubsystem.h"
#include "engine/math/Vec.h"

namespace engine {
class Engine;
}
class BasePlaneComponent;

class GameHooks : public engine::EngineSubsystem {
 public:
  explicit GameHooks(engine::Engine& engine) : engine_(engine) {}

  // Tutorial: a tap anywhere; a step done (counts only for the current tutorial).
  std::function<void()> PostTapAnyWhere;
  std::function<void(TutorialEnums::TutorialId)> PostCompletedTutorial;
  // Flying bonus: true when it claims the touch at this world point.
  std::function<bool(engine::Vec3)> PostPositionBonusCoins;
  // The unlock reward panel for a new highest item level.
  std::function<void(int)> UnlockItemLevel;
  // Experience from a merge's star.
  std::function<void(int)> SetExp;
  // A turret's weapon: paused or resumed on the grid.
  std::function<void(BasePlaneComponent&, bool state, bool force)> SetWeaponPause;
  // Told when an item starts or stops earning on the grid, and when it is tapped.
  std::function<void(BasePlaneComponent&)> ItemEnabled;
  std::function<void(BasePlaneComponent&)> ItemDisabled;
  std::function<void(BasePlaneComponent&)> ItemTapped;
  // A box on the grid opened into its item.
  std::function<void()> BoxOpened;
  // Sounds; without a hook the engine's audio plays the sound's name.
  std::function<void(AudioEnums::SoundId)> PlaySound;

  void TapAnyWhere() const { if (PostTapAnyWhere) PostTapAnyWhere(); }
  void CompletedTutorial(TutorialEnums::TutorialId id) const { if (PostCompletedTutorial) PostCompletedTutorial(id); }
  bool BonusClaims(engine::Vec3 p) const { return PostPositionBonusCoins && PostPositionBonusCoins(p); }
  void Unlock(int level) const { if (UnlockItemLevel) UnlockItemLevel(level); }
  void Exp(int exp) const { if (SetExp) SetExp(exp); }
  void WeaponPause(BasePlaneComponent& item, bool state, bool force) const {
    if (SetWeaponPause) SetWeaponPause(item, state, force);
  }
  void Enabled(BasePlaneComponent& item) const { if (ItemEnabled) ItemEnabled(item); }
  void Disabled(BasePlaneComponent& item) const { if (ItemDisabled) ItemDisabled(item); }
  void Tapped(BasePlaneComponent& item) const { if (ItemTapped) ItemTapped(item); }
  void Sound(AudioEnums::SoundId id) const;

 private:
  engine::Engine& engine_;
};
