/*
 * Turns the running game's state into progress lines, CSV rows and health lines at fixed steps of
 * simulated time. Update drives it once a frame: it compares the balances with those of the frame
 * before, adds to the counts in minute_, and when next_ is reached joins those counts to a fresh
 * snapshot from Take and emits the result. Nothing is counted before startGameClock has run. The
 * merge callback writes to minute_ through this object, so OnDestroy takes it off the dispatcher.
 */
#include "app/AutoplayReport.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <sstream>

#include "data/enums/MissionEnums.h"
#include "data/events/MissionEventDispatcher.h"
#include "data/save/PlayerData.h"
#include "engine/core/Engine.h"
#include "game/earning/EarningManager.h"
#include "game/enemy/EnemyManager.h"
#include "data/pool/PoolManager.h"

namespace {

// Amounts are kept as a mantissa and a count of thousands.
double amount(double value, int unit) { return value * std::pow(1000.0, unit); }

// Text past 255 characters is cut off, newline included, so a longer format needs a larger buffer.
std::string format(const char* fmt, auto... args) {
  char buf[256];
  std::snprintf(buf, sizeof buf, fmt, args...);
  return buf;
}

// The number is read up to the first character that cannot belong to it: "VmRSS:   5120 kB" gives
// 5120. A missing key, a missing number and a negative number all give -1.
long kilobytesAfter(const std::string& text, const char* key) {
  const auto at = text.find(key);
  if (at == std::string::npos) return -1;
  std::istringstream in(text.substr(at + std::char_traits<char>::length(key)));
  long kb = -1;
  if (!(in >> kb) || kb < 0) return -1;
  return kb;
}

// Bytes handed out by malloc and not yet freed: unlike the resident size, the
// same for two runs with the same seed, so a leak shows as a plain difference.
size_t heapInUseKb() {
  // uordblks counts the blocks in malloc's arenas and hblkhd those it mapped directly with mmap,
  // so large blocks would be left out without the second.
  const struct mallinfo2 m = mallinfo2();
  return (m.uordblks + m.hblkhd) / 1024;
}

size_t idlePooled(PoolManager* pools) {
  if (!pools) return 0;
  size_t n = 0;
  for (int i = 0; i < PoolEnums::Size; ++i) {
    const auto id = static_cast<PoolEnums::PoolId>(i);
    // An id without a pool is skipped before its idle count is asked for.
    if (pools->HasPoolKey(id)) n += pools->IdleCount(id);
  }
  return n;
}

}  // namespace

AutoplayReport::Memory AutoplayReport::ParseMemory(const std::string& status) {
  // Keys start a line; matching the newline too keeps "VmRSS" from matching inside another key.
  const std::string text = "\n" + status;
  return Memory{kilobytesAfter(text, "\nVmRSS:"), kilobytesAfter(text, "\nVmHWM:")};
}

void AutoplayReport::EmitHealth(double simSeconds) {
  std::ifstream in("/proc/self/status");
  std::stringstream status;
  status << in.rdbuf();
  const Memory mem = ParseMemory(status.str());
  std::error_code ec;
  // With the error code passed in, a store that cannot be measured does not throw; the line then
  // shows -1. When no store path was set it shows 0.
  const auto storeBytes = storeFile_.empty() ? 0 : std::filesystem::file_size(storeFile_, ec);
  std::printf(
      "autoplay health %6.0f s  rss %ld kB  peak %ld kB  objects %zu  pooled idle %zu  store %lld bytes  heap %zu kB\n",
      simSeconds, mem.rssKb, mem.peakKb, engine().objectCount(), idlePooled(PoolManager::InstanceIn(engine())),
      ec ? -1LL : static_cast<long long>(storeBytes), heapInUseKb());
  std::fflush(stdout);
}

bool AutoplayReport::openCsv(const std::string& path) {
  // Mode "w" empties an existing file, so a report from an earlier run at the same path is
  // replaced.
  csv_ = std::fopen(path.c_str(), "w");
  if (!csv_) {
    std::fprintf(stderr, "turret-merge: cannot write the report %s\n", path.c_str());
    return false;
  }
  std::fputs(CsvHeader().c_str(), csv_);
  return true;
}

std::string AutoplayReport::CsvHeader() {
  return "sim_seconds,player_level,round,highest_item_level,coins,diamonds,profit_per_sec,live_enemies,purchases,"
         "merges,coins_earned\n";
}

std::string AutoplayReport::CsvRow(const Sample& s) {
  return format("%.0f,%d,%d,%d,%.6g,%d,%.6g,%d,%d,%d,%.6g\n", s.simSeconds, s.playerLevel, s.round, s.highestItem,
                s.coins, s.diamonds, s.profitPerSec, s.liveEnemies, s.purchases, s.merges, s.earned);
}

// Leaves purchases, merges and earned at 0; Update fills them from minute_. A manager that is not
// there leaves its value at 0 too.
AutoplayReport::Sample AutoplayReport::Take() const {
  Sample s;
  s.simSeconds = gameSeconds();
  s.playerLevel = PlayerData::Level;
  s.round = PlayerData::LevelRound;
  s.highestItem = PlayerData::LastLevelUnlocked;
  // Coins of 2.5 with a CoinUnit of 2 become 2.5 * 1000^2 = 2,500,000, so amounts with different
  // units can be compared and subtracted.
  s.coins = amount(PlayerData::Coins, PlayerData::CoinUnit);
  s.diamonds = PlayerData::Diamonds;
  if (auto* earning = EarningManager::InstanceIn(engine()))
    s.profitPerSec = amount(earning->ProfitPerSec(), earning->ProfitUnit());
  if (auto* enemies = EnemyManager::InstanceIn(engine())) s.liveEnemies = static_cast<int>(enemies->IEnemy.size());
  return s;
}

double AutoplayReport::WallSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
}

void AutoplayReport::Emit(const Sample& s) {
  const double wall = WallSeconds();
  // The speed-up is simulated over wall time: 60 s reached after 0.5 s prints x120. A wall time of
  // 0 prints x0 instead of dividing by it.
  std::printf("autoplay %6.0f s  wall %7.2f s  x%-7.0f level %d  round %d  item %d  coins %.4g  diamonds %d  "
              "profit %.4g/s  enemies %d  bought %d  merged %d\n",
              s.simSeconds, wall, wall > 0 ? s.simSeconds / wall : 0.0, s.playerLevel, s.round, s.highestItem,
              s.coins, s.diamonds, s.profitPerSec, s.liveEnemies, s.purchases, s.merges);
  std::fflush(stdout);
  if (csv_) {
    std::fputs(CsvRow(s).c_str(), csv_);
    // Flushed after each row, so the rows so far are in the file if the run is killed.
    std::fflush(csv_);
  }
}

void AutoplayReport::SeeBalances() {
  const double coins = amount(PlayerData::Coins, PlayerData::CoinUnit);
  // seenCoins_ starts at -1, so the first call only records the balances and the starting coins do
  // not count as earned.
  if (seenCoins_ >= 0) {
    // One frame adds at most one purchase, even when coins and diamonds both fall. Coins going
    // 100, 70, 95 over three frames give one purchase and 25 earned.
    if (coins < seenCoins_ || PlayerData::Diamonds < seenDiamonds_) ++minute_.purchases;
    if (coins > seenCoins_) minute_.earned += coins - seenCoins_;
  }
  seenCoins_ = coins;
  seenDiamonds_ = PlayerData::Diamonds;
}

void AutoplayReport::startGameClock() {
  // Later calls change nothing, so the times keep counting from the first start.
  if (gameStarted_) return;
  gameStarted_ = true;
  gameStart_ = engine().clock().unscaledTime();
  // Replaces the time set at construction, so wall and simulated time cover the same span and
  // their ratio is the real speed.
  wallStart_ = std::chrono::steady_clock::now();
}

double AutoplayReport::gameSeconds() const {
  return gameStarted_ ? engine().clock().unscaledTime() - gameStart_ : 0.0;
}

void AutoplayReport::Update() {
  if (!gameStarted_) return;
  // Registers only when the dispatcher differs from the one already listened to, not on every
  // frame.
  if (auto* missions = MissionEventDispatcher::InstanceIn(engine()); missions && missions != listeningTo_) {
    onMerge_ = EventCallback([this](const std::any&) { ++minute_.merges; });
    missions->RegisterEvent(MissionEnums::MissionId::Merge, onMerge_);
    listeningTo_ = missions;
  }
  // Runs before the time check, so changes seen in the frame that closes a minute belong to that
  // minute.
  SeeBalances();
  // A small tolerance: N minutes of fixed steps add up to a hair under N * 60.
  const double now = gameSeconds();
  if (now + 1e-6 < next_) return;
  last_ = Take();
  // The row carries the planned time, not the frame's: a sample taken at 60.01 s is written as 60.
  last_.simSeconds = next_;
  last_.purchases = minute_.purchases;
  last_.merges = minute_.merges;
  last_.earned = minute_.earned;
  minute_ = {};
  Emit(last_);
  // Moves on by one step, not to the current time, so after a long jump the samples catch up one
  // per frame and no row is skipped.
  next_ += kSampleSeconds;
  // An hour is 60 samples, so this is reached only behind the sample check above and the health
  // line follows the 60th progress line.
  if (now + 1e-6 >= nextHealth_) {
    EmitHealth(nextHealth_);
    nextHealth_ += kHealthSeconds;
  }
}

void AutoplayReport::printSummary() {
  const Sample end = Take();
  const double wall = WallSeconds();
  // The best round is the larger of the stored record and the current round, so it cannot print
  // below the round reached.
  std::printf("autoplay summary: %.0f simulated s in %.2f wall s (x%.0f); player level %d, round %d (best %d), "
              "highest item %d, coins %.4g, diamonds %d, profit %.4g/s\n",
              end.simSeconds, wall, wall > 0 ? end.simSeconds / wall : 0.0, end.playerLevel, end.round,
              std::max(PlayerData::HighLevelRound, end.round), end.highestItem, end.coins, end.diamonds,
              end.profitPerSec);
  std::fflush(stdout);
}

void AutoplayReport::OnDestroy() {
  // The remembered pointer is only compared, not used, since its dispatcher may have gone with an
  // earlier scene.
  if (auto* missions = MissionEventDispatcher::InstanceIn(engine()); missions && missions == listeningTo_)
    missions->RemoveEvent(MissionEnums::MissionId::Merge, onMerge_);
  listeningTo_ = nullptr;
  if (csv_) std::fclose(csv_);
  // Cleared so that a second call does not close the file again.
  csv_ = nullptr;
}
