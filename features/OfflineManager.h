#pragma once
// Earnings for the time the game was closed, computed once when the game
// scene starts: profit per second x seconds away (capped by the table) x the
// table's share for that many hours. The dialog offers x7 after a video, x3
// for 5 diamonds, or the plain amount; whichever path is taken, the amount
// is paid exactly once. Nothing is offered for no time away (a last-seen time
// in the future, the clock moved back, counts as none) or for a profit below
// 1 coin a second at unit 0.
#include <functional>

#include "data/tables/OfflineData.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/routine/Routine.h"

class UIOfflineManager;

class OfflineManager : public engine::SingletonBehaviour<OfflineManager> {
 public:
  static constexpr int kDiamondPrice = 5;

  UIOfflineManager* _UiOfflineManager = nullptr;
  OfflineData _OfflineData;
  double _RevenueOffline = 0;
  // Told of the amount when the player takes it.
  std::function<void(double, int)> on_taken;
  int _RevenueUnit = 0;
  bool IsWatchAdsCompleted = false;

  // Set by the game scene: compute from the earnings' profit once the scene has started.
  bool LoadOnStart = false;

  OfflineManager();
  void Start() override;

  // True when there is something to pay (the dialog opens when there is one).
  bool EnableOfflineProfit(double profitPerSec, int profitUnit);
  // The effective seconds of the last computation (seconds away x share).
  double EffectiveSeconds() const { return effective_; }
  bool IsPending() const { return pending_; }

  // The video completed: seven times the amount, then paid.
  void CompletedWatchAds();
  // Five diamonds for three times the amount, then paid; false (nothing taken) without them.
  bool BuyWithDiamonds();
  // Pays the amount (once) and closes the dialog.
  void DisableOfflineManager();

 protected:
  // Leaving the game scene is the last moment seen: time in the game is never paid as time away.
  void OnSingletonDestroy() override;

 private:
  void Multiply(int times);
  engine::Routine LoadRevenueOffline();
  double effective_ = 0;
  bool pending_ = false;
};
