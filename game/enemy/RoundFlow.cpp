/*
 * Runs the end of a round as routines on the timer service, with one shared flag that keeps a
 * second start out. The game-over path takes the coin loss, lowers the round and then awaits the
 * next-round path, which reloads the level from PlayerData::LevelRound. The new round must
 * therefore be stored there before that last step.
 */
#include "game/enemy/RoundFlow.h"

#include <fmt/format.h>

#include "data/events/ActionEventDispatcher.h"
#include "data/language/ApplicationLanguage.h"
#include "data/save/PlayerData.h"
#include "data/tables/GameTables.h"
#include "engine/core/Engine.h"
#include "engine/routine/RoutineWait.h"
#include "engine/routine/TimerService.h"
#include "game/enemy/EnemyManager.h"
#include "game/number/Helper.h"
#include "game/number/NumberText.h"

namespace {

// A language text with {0}, {1} placeholders; a broken text shows as it is.
template <class... Args>
std::string Formatted(const std::string& pattern, const Args&... args) {
  try {
    // The pattern is only known at run time, so a bad placeholder shows up as an exception here
    // and not at compile time.
    return fmt::format(fmt::runtime(pattern), args...);
  } catch (const fmt::format_error&) {
    return pattern;
  }
}

}  // namespace

void RoundFlow::GameOverLoss(double coins, int unit, double& loss, int& loss_unit) {
  // Works on the by-value copies, so the caller's coins stay as they are. 500 coins give a loss of
  // 10 in the same unit.
  Helper::FixNumber(coins, unit);
  loss = coins * kLossPercent / 100;
  loss_unit = unit;
}

std::string RoundFlow::NewWaveText(int level_round) {
  return Formatted(ApplicationLanguage::Text_description_new_wave, level_round);
}

std::string RoundFlow::FailedTitle(int level_round) {
  return Formatted(ApplicationLanguage::Text_description_wave_failed, level_round);
}

std::string RoundFlow::LostDescription(double loss, int loss_unit) {
  std::string amount;
  // Without loaded tables the amount stays empty, and the sentence is still built around it.
  if (GameTables::IsLoaded()) amount = std::string(NumberText(GameTables::Get().Unit).AppendFromCashUnit(loss, loss_unit));
  return Formatted(ApplicationLanguage::Text_description_wave_lost, static_cast<int>(kLossPercent), amount);
}

void RoundFlow::EnableNextGame() {
  if (Is_game_over_loading) return;
  // Set before the sequence starts, so a further call is turned away from this point on.
  Is_game_over_loading = true;
  engine().subsystem<engine::TimerService>().runSequence(NextGameSequence());
}

void RoundFlow::EnableGameOver() {
  if (Is_game_over_loading) return;
  Is_game_over_loading = true;
  engine().subsystem<engine::TimerService>().runSequence(GameOverSequence());
}

engine::Routine RoundFlow::NextGameSequence() {
  Shooters(false);
  co_await engine::nextFrame();
  EnemyManager* enemies = EnemyManager::InstanceIn(engine());
  if (enemies) enemies->RefreshSateGame(false);
  if (show_new_wave) co_await show_new_wave(NewWaveText(PlayerData::LevelRound));
  co_await engine::nextFrame();
  // Looked up again because the banner may have run for many frames, and the earlier pointer need
  // not outlive that wait.
  enemies = EnemyManager::InstanceIn(engine());
  if (enemies) {
    enemies->ReloadLevel(PlayerData::LevelRound);
    enemies->RefreshSateGame(true);
  }
  Shooters(true);
  Is_game_over_loading = false;
}

engine::Routine RoundFlow::GameOverSequence() {
  Shooters(false);
  EnemyManager* enemies = EnemyManager::InstanceIn(engine());
  if (enemies) {
    enemies->RemoveLevel();
    enemies->RefreshSateGame(false);
  }
  co_await engine::nextFrame();

  // Brings the stored coins to their fixed form first, so the loss is worked out and subtracted at
  // the matching unit.
  Helper::FixNumber(PlayerData::Coins, PlayerData::CoinUnit);
  double loss = 0;
  int loss_unit = 0;
  GameOverLoss(PlayerData::Coins, PlayerData::CoinUnit, loss, loss_unit);
  Helper::MinusValue(PlayerData::Coins, PlayerData::CoinUnit, loss, loss_unit, PlayerData::Coins, PlayerData::CoinUnit);
  PlayerData::SaveCoins();
  if (ActionEventDispatcher* actions = ActionEventDispatcher::InstanceIn(engine()))
    actions->PostEvent(ActionEnums::ActionID::RefreshUICoins);
  // Built before the round is lowered below, so the title names the round that was lost.
  if (show_game_over) co_await show_game_over(FailedTitle(PlayerData::LevelRound), LostDescription(loss, loss_unit));
  co_await engine::nextFrame();

  // A highest round of 5 continues at 4, and a highest round of 1 stays at 1.
  PlayerData::LevelRound = RoundAfterLoss(PlayerData::HighLevelRound);
  PlayerData::SaveLevelRound();
  // Awaited directly, since EnableNextGame would return at once while the flag is set.
  co_await NextGameSequence();
  Is_game_over_loading = false;
}
