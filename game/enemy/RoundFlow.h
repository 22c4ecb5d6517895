#pragma once
// The two timed sequences that end a round: the next round (turrets paused,
// the new-wave banner, the round's first wave level again) and the game over
// (turrets paused, enemies removed, 2 % of the coins lost, the game-over
// panel, the round set to one below the highest reached, then the next-round
// sequence). While one runs, a second start of either does nothing.
#include <functional>
#include <string>

#include "engine/core/SingletonBehaviour.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

class RoundFlow : public engine::SingletonBehaviour<RoundFlow> {
 public:
  static constexpr double kLossPercent = 2;

  bool Is_game_over_loading = false;

  // --- hooks ---------------------------------------------------------------
  std::function<void(bool)> refresh_state_shooter;  // every turret by row (true) or paused (false)
  // The game screen's banner and panel, each a sequence the flow waits for; empty without a screen.
  std::function<engine::Routine(std::string)> show_new_wave;
  std::function<engine::Routine(std::string, std::string)> show_game_over;

  void EnableGameOver();
  void EnableNextGame();

  // The coin loss of a lost round, in the lower form at the coins' unit.
  static void GameOverLoss(double coins, int unit, double& loss, int& loss_unit);
  // The level round after a lost round: one below the highest, at least 1.
  static int RoundAfterLoss(int high_level_round) { return high_level_round - 1 < 1 ? 1 : high_level_round - 1; }
  // The texts of the panel and the banner, formatted from the language's texts.
  static std::string NewWaveText(int level_round);
  static std::string FailedTitle(int level_round);
  static std::string LostDescription(double loss, int loss_unit);

 private:
  engine::Routine NextGameSequence();
  engine::Routine GameOverSequence();
  void Shooters(bool on) {
    if (refresh_state_shooter) refresh_state_shooter(on);
  }
};
