#pragma once
// --autoplay from the start screen: gets into the game scene as a player
// does, through the start screen's panels, fields and buttons, with the
// choices of AutoplayPolicy::ChooseOnScreen. It accepts the consent, logs in
// with the account the login form remembers or registers a new one (a drawn
// account name and password; the code read from the development server's SMS
// outbox, as a player reads a phone), fills in the real-name form when it
// comes, then waits for the loading. Each step has a time limit; a step that
// runs out, or too many refusals, end the run with a message (failure()). It
// stays through the game and acts again if the start screen comes back.
#include <chrono>
#include <cstdint>
#include <random>
#include <string>

#include "app/AutoplayPolicy.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Panel;
}

class AutoStarter : public engine::Behaviour {
 public:
  static constexpr float kPauseSeconds = 0.5f;
  // Longer than a request's own time-out, so the request's failure is what gets reported.
  static constexpr double kStepWallSeconds = 45.0;
  static constexpr int kMaxRefusals = 4;

  struct Account {
    std::string name;      // a mainland mobile number
    std::string password;  // never logged
    std::string idName;
    std::string idNumber;  // 18 digits with a valid check digit
  };
  static Account MakeAccount(std::mt19937_64& rng);
  // The draws behind a run's accounts; seed < 0: the system's randomness.
  static std::mt19937_64 RngFor(long long seed);
  // The last registration code the outbox text holds for `phone`; empty when none.
  static std::string CodeInOutbox(const std::string& outbox, const std::string& phone);
  // The same, read from the outbox file from byte `from` on (a bounded read).
  static std::string CodeInOutboxFile(const std::string& path, std::uintmax_t from, const std::string& phone);

  // seed < 0: accounts drawn from the system's randomness. paceFrames: a headless run at full
  // speed, whose waits for the server would otherwise pass as minutes of game time.
  // stepSeconds: the wall seconds each step may take.
  void configure(long long seed, std::string outboxPath, bool paceFrames, double stepSeconds = kStepWallSeconds);
  const std::string& failure() const { return failure_; }

  void Update() override;

 private:
  enum class Step { AppInfo, Consent, Account, RealName, Loading, Game };
  static const char* StepText(Step s);
  Step StepNow() const;
  engine::Panel* TopPanel() const;
  AutoplayPolicy::Screen LookAtScreen(engine::Panel* top) const;
  void Act(engine::Panel* top, const AutoplayPolicy::ScreenAction& a);
  void Fill(engine::Panel& panel);
  void WatchToast();
  void OnRefusal(const std::string& text);
  void Fail(const std::string& why);
  std::string ReadOutboxCode() const;
  double WallSeconds() const;

  std::mt19937_64 rng_;
  Account account_;
  std::string outboxPath_;
  bool pace_ = false;
  std::string failure_;

  Step step_ = Step::AppInfo;
  double stepStartedWall_ = 0;
  float wait_ = kPauseSeconds;
  bool pressedOnHome_ = false;   // the bot has pressed for an account since the start screen showed
  bool sawAutoLogin_ = false;    // the start screen logged in by itself
  double stepSeconds_ = kStepWallSeconds;
  bool codeAsked_ = false;
  bool loginRefused_ = false;
  std::uintmax_t outboxFrom_ = 0;  // the outbox's size when the code was asked for
  std::string lastToast_;
  std::string lastRefusal_;
  int refusals_ = 0;
  bool registered_ = false;
  std::chrono::steady_clock::time_point wallStart_ = std::chrono::steady_clock::now();
};
