#pragma once
// --autoplay's progress: every simulated minute one line on stdout (with the
// wall time and the speed-up over real time) and, with --report, one CSV row
// (no wall time, so two seeded runs give the same file); a summary at the
// end. It only reads what the game shows the player: the minute's purchases
// are the frames whose coins or diamonds fell, its earnings the rises of the
// coins, its merges the game's merge events. Every simulated hour a health
// line adds the process's memory (resident, peak and malloc'd), the live and
// pooled objects and the store's size, for soak runs. Times count from the
// game scene's start, so the time spent getting there (the server's answers)
// stays out of it.
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#include "data/events/EventCallback.h"
#include "engine/scene/Behaviour.h"

class MissionEventDispatcher;

class AutoplayReport : public engine::Behaviour {
 public:
  static constexpr double kSampleSeconds = 60.0;
  static constexpr double kHealthSeconds = 3600.0;

  struct Memory {
    long rssKb = -1;   // resident now
    long peakKb = -1;  // highest resident so far
  };
  // VmRSS and VmHWM from the text of /proc/self/status; -1 where missing.
  static Memory ParseMemory(const std::string& status);

  struct Sample {
    double simSeconds = 0;
    int playerLevel = 0;
    int round = 0;
    int highestItem = 0;
    double coins = 0;
    int diamonds = 0;
    double profitPerSec = 0;
    int liveEnemies = 0;
    int purchases = 0;   // in the minute
    int merges = 0;      // in the minute
    double earned = 0;   // coins earned in the minute
  };

  // Opens the CSV (header first); false with a message on stderr when it cannot.
  bool openCsv(const std::string& path);
  // The store whose size the health line shows.
  void setStoreFile(std::string path) { storeFile_ = std::move(path); }
  // The closing lines: how far the run got and how fast.
  void printSummary();
  // The game scene has started: the report's clock starts (once).
  void startGameClock();
  bool gameStarted() const { return gameStarted_; }
  // Simulated seconds since the game scene started; 0 before.
  double gameSeconds() const;

  static std::string CsvHeader();
  static std::string CsvRow(const Sample& s);

  void Update() override;
  void OnDestroy() override;

 private:
  Sample Take() const;
  // Once a frame: a fall of the balances is a purchase, a rise of the coins is earned.
  void SeeBalances();
  void Emit(const Sample& s);
  double WallSeconds() const;
  void EmitHealth(double simSeconds);

  std::FILE* csv_ = nullptr;
  double next_ = kSampleSeconds;
  double nextHealth_ = kHealthSeconds;
  std::string storeFile_;
  bool gameStarted_ = false;
  double gameStart_ = 0;
  std::chrono::steady_clock::time_point wallStart_ = std::chrono::steady_clock::now();
  Sample last_{};
  Sample minute_{};  // the counts of the minute under way
  double seenCoins_ = -1;
  int seenDiamonds_ = 0;
  EventCallback onMerge_;
  MissionEventDispatcher* listeningTo_ = nullptr;  // a new game scene brings a new one
};
