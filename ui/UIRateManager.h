#pragma once
// The rating prompt: on reaching one of a few player levels, a player who has
// not rated the game is asked to. "Rate now" remembers the answer for good
// and opens the game's store page; "Later" waits for the next of those levels.
#include <array>

#include "engine/core/SingletonBehaviour.h"
#include "game/core/IDialog.h"

namespace engine {
class GameObject;
}

class UIRateManager : public engine::SingletonBehaviour<UIRateManager>, public IDialog {
 public:
  static constexpr std::array<int, 3> kRateLevels = {4, 8, 15};

  engine::GameObject* transform_hub = nullptr;

  void Bind();
  // Asks when the player's level is one of kRateLevels, not yet asked at it, and the game not rated.
  void CheckPlayerLevelRate();
  void EnableHud() override;
  void DisableHud() override;
  bool IsShown() const;
  void InteractRateNow();
  void InteractLater();

 private:
  int askedLevel_ = 0;
};
