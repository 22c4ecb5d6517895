/*
 * Keeps running totals of what the player does and stores them about once a second. Start loads
 * the totals, takes the current balances as a baseline and hooks into the merge, combat, video and
 * offline sources. From then on the hooks raise their totals directly, while Update compares the
 * balances with the last ones seen to find what was earned or spent. Pausing and destruction take
 * a last look at the balances before saving, and destruction first detaches the hooks.
 */
#include "ui/StatisticsManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "ads/facade/AdsManager.h"
#include "data/events/MissionEventDispatcher.h"
#include "data/save/PlayerData.h"
#include "data/save/SaveStore.h"
#include "data/save/SaveText.h"
#include "engine/core/Engine.h"
#include "features/OfflineManager.h"
#include "game/combat/GameActionManager.h"
#include "game/number/Helper.h"

namespace {

int64_t ReadCount(const char* key) { return std::max(0, SaveStore::ReadInt(key, 0)); }
void WriteCount(const char* key, int64_t n) {
  // Totals are 64-bit in memory but stored as int: 3,000,000,000 is written as 2,147,483,647
  // instead of wrapping to a negative number.
  SaveStore::WriteInt(key, static_cast<int>(std::clamp<int64_t>(n, 0, INT_MAX)));
}

// An amount is a value with a unit index, stored under two keys. The check accepts only finite
// numbers of zero or more, and text that does not parse gives 0.
void ReadAmount(const char* key, const char* unitKey, double& value, int& unit) {
  const auto parsed = SaveText::ParseDouble(SaveStore::ReadText(key, "0", [](const std::string& s) {
    const auto v = SaveText::ParseDouble(s);
    return v && std::isfinite(*v) && *v >= 0;
  }));
  value = parsed.value_or(0);
  unit = std::max(0, SaveStore::ReadInt(unitKey, 0));
}
void WriteAmount(const char* key, const char* unitKey, double value, int unit) {
  SaveStore::WriteText(key, SaveText::FormatDouble(value));
  SaveStore::WriteInt(unitKey, unit);
}

}  // namespace

void StatisticsManager::Load() {
  time_played = static_cast<double>(ReadCount("StatTimePlayed"));
  sessions = ReadCount("StatSessions");
  merges = ReadCount("StatMerges");
  boxes_opened = ReadCount("StatBoxesOpened");
  enemies_destroyed = ReadCount("StatEnemiesDestroyed");
  videos_watched = ReadCount("StatVideosWatched");
  diamonds_earned = ReadCount("StatDiamondsEarned");
  diamonds_spent = ReadCount("StatDiamondsSpent");
  ReadAmount("StatCoinsEarned", "StatCoinsEarnedUnit", coins_earned, coins_earned_unit);
  ReadAmount("StatOfflineTaken", "StatOfflineTakenUnit", offline_taken, offline_taken_unit);
}

void StatisticsManager::Save() const {
  // Drops the fraction from the stored copy only: 12.9 is written as 12 while memory keeps 12.9,
  // so frequent saves do not add up to lost time.
  WriteCount("StatTimePlayed", static_cast<int64_t>(time_played));
  WriteCount("StatSessions", sessions);
  WriteCount("StatMerges", merges);
  WriteCount("StatBoxesOpened", boxes_opened);
  WriteCount("StatEnemiesDestroyed", enemies_destroyed);
  WriteCount("StatVideosWatched", videos_watched);
  WriteCount("StatDiamondsEarned", diamonds_earned);
  WriteCount("StatDiamondsSpent", diamonds_spent);
  WriteAmount("StatCoinsEarned", "StatCoinsEarnedUnit", coins_earned, coins_earned_unit);
  WriteAmount("StatOfflineTaken", "StatOfflineTakenUnit", offline_taken, offline_taken_unit);
}

void StatisticsManager::Start() {
  Load();
  ++sessions;
  // Without this baseline the whole loaded balance would count as earned on the first frame.
  seen_coins_ = PlayerData::Coins;
  seen_coin_unit_ = PlayerData::CoinUnit;
  seen_diamonds_ = PlayerData::Diamonds;
  // The returned callback holds a reference to a member of this object, so it must be detached
  // before the object goes.
  auto counted = [](int64_t& n) {
    return [&n] { ++n; };
  };
  if (auto* missions = MissionEventDispatcher::InstanceIn(engine())) {
    // Kept in a member because RemoveEvent needs the same callback again.
    onMerge_ = EventCallback([this](const std::any&) {
      ++merges;
    });
    missions->RegisterEvent(MissionEnums::MissionId::Merge, onMerge_);
  }
  if (auto* actions = GameActionManager::InstanceIn(engine())) actions->enemy_destroyed = counted(enemies_destroyed);
  if (auto* ads = AdsManager::InstanceIn(engine())) ads->OnAnyRewardVideoCompleted = counted(videos_watched);
  if (auto* offline = OfflineManager::InstanceIn(engine()))
    offline->on_taken = [this](double value, int unit) {
      Helper::AddValue(offline_taken, offline_taken_unit, value, unit);
    };
  Save();
}

// Sees only the net change since the last look: diamonds going from 50 to 80 add 30 earned, but
// gaining 30 and spending 30 between two looks adds nothing.
void StatisticsManager::SeeBalances() {
  const int change = Helper::CompareAmounts(PlayerData::Coins, PlayerData::CoinUnit, seen_coins_, seen_coin_unit_);
  if (change > 0) {
    double rise = PlayerData::Coins;
    int riseUnit = PlayerData::CoinUnit;
    Helper::MinusAmount(rise, riseUnit, seen_coins_, seen_coin_unit_);
    Helper::AddValue(coins_earned, coins_earned_unit, rise, riseUnit);
  }
  // Moved after a fall as well, so coins going 100, 40, 70 count the later rise of 30.
  seen_coins_ = PlayerData::Coins;
  seen_coin_unit_ = PlayerData::CoinUnit;
  if (PlayerData::Diamonds != seen_diamonds_) {
    (PlayerData::Diamonds > seen_diamonds_ ? diamonds_earned : diamonds_spent) +=
        std::abs(static_cast<int64_t>(PlayerData::Diamonds) - seen_diamonds_);
    seen_diamonds_ = PlayerData::Diamonds;
  }
}

void StatisticsManager::Update() {
  // Unscaled, so changes to the game's time scale do not distort the time played.
  const double dt = engine().clock().unscaledDeltaTime();
  time_played += dt;
  unsaved_seconds_ += dt;
  SeeBalances();
  if (unsaved_seconds_ >= kWriteEverySeconds) {
    unsaved_seconds_ = 0;
    Save();
  }
}

void StatisticsManager::OnApplicationPause(bool paused) {
  if (!paused) return;
  SeeBalances();
  Save();
}

// Looks each source up again, since any of them may already be gone.
void StatisticsManager::OnSingletonDestroy() {
  if (auto* missions = MissionEventDispatcher::InstanceIn(engine()))
    missions->RemoveEvent(MissionEnums::MissionId::Merge, onMerge_);
  if (auto* actions = GameActionManager::InstanceIn(engine())) actions->enemy_destroyed = nullptr;
  if (auto* ads = AdsManager::InstanceIn(engine())) ads->OnAnyRewardVideoCompleted = nullptr;
  if (auto* offline = OfflineManager::InstanceIn(engine())) offline->on_taken = nullptr;
  SeeBalances();
  Save();
}
