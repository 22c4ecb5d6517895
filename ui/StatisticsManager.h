#pragma once
// The player's statistics, counted from the game's own events and kept in the
// save data under "Stat..." keys: time played, sessions (one per scene start),
// merges, boxes opened (counted by the scene's box hook), enemies destroyed, videos watched, offline earnings
// taken, and the coins and diamonds earned and spent (the rises and falls of
// the balances, seen once per frame). The highest round, the highest item
// level and the player level are the save data's own.
#include <cstdint>

#include "data/events/EventCallback.h"
#include "engine/core/SingletonBehaviour.h"

class StatisticsManager : public engine::SingletonBehaviour<StatisticsManager> {
 public:
  static constexpr double kWriteEverySeconds = 1.0;

  double time_played = 0;  // seconds of real time in the game scene
  int64_t sessions = 0;
  int64_t merges = 0;
  int64_t boxes_opened = 0;
  int64_t enemies_destroyed = 0;
  int64_t videos_watched = 0;
  int64_t diamonds_earned = 0;
  int64_t diamonds_spent = 0;
  double coins_earned = 0;
  int coins_earned_unit = 0;
  double offline_taken = 0;
  int offline_taken_unit = 0;

  // Reads every count from the save data.
  void Load();
  // Writes every count to the save data.
  void Save() const;

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 protected:
  void OnSingletonDestroy() override;

 private:
  void SeeBalances();
  EventCallback onMerge_;
  double seen_coins_ = 0;
  int seen_coin_unit_ = 0;
  int seen_diamonds_ = 0;
  double unsaved_seconds_ = 0;
};
