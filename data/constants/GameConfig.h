#pragma once
// Fixed rules of the game (times in seconds), and the few values the
// application controller sets once when it starts.
#include <string>

class GameConfig {
 public:
  static constexpr int DistanceLoadLevel = 4;
  static constexpr float MaxTimeSpeedUp = 480.0f;
  static constexpr int TimeSpeedUp = 150;
  static constexpr int TimeMoreCash = 900;
  static constexpr int AdsShopFullScreen = 4;
  static constexpr int AdsTimeReloadFullscreen = 120;
  static constexpr int NextTimeWaitingForSpin = 600;
  static constexpr int MaxNumberTurnForSpin = 3;
  static constexpr int MaxTimeWaitingAdsForFreeDiamonds = 120;
  static constexpr int MaxTimeEarnDiamondsFree = 3;
  static constexpr int MaxTimeWaitingAppearBonus = 120;
  static constexpr int MaxTimeWaitingAppearCurrency = 30;
  static constexpr int MaxTimeMultiRewardCoins = 120;
  static constexpr float ValueEarnCoinsMultiTime = 0.0f;
  static constexpr int DiamondsForSpin = 2;
  static constexpr int MaxTimeForNextDailyQuest = 86400;
  static constexpr int DiamondUseForRevenueOffline = 5;
  static constexpr int RevenueCanGetFromAds = 7;
  static constexpr int RevenueCanGetFromDiamond = 3;
  static constexpr int RevenueCanGetFromMoreCash = 3;
  static constexpr int DefaultCoinEarn = 1;
  static constexpr float PercentCoinEarnFromHitItem = 0.1f;
  static constexpr int UnlockLuckyWheelLevel = 2;
  static constexpr int UnlockBoosterLevel = 3;
  static constexpr int UnlockMissionLevel = 3;
  static constexpr int UnlockEquipmentLevel = 2;
  static constexpr int UnlockShopLevel = 2;
  static constexpr int MaxEnemyIncreased = 100;
  static constexpr int MaxEnemyOnScreen = 10;
  static constexpr int TotalItem = 30;
  static constexpr float PercentDecreaseOfSpeedUp = 0.25f;

  // Set by the application controller when it starts.
  static inline int _DefaultNumberBaseActive = 1;
  static inline int _NumberBasePlusForEachLevel = 1;
  static inline int _MaxNumberBaseActiveForEarning = 15;
  static inline int _DiamondBuySpeedUp = 3;
  static inline int _MaxLevel = 0;

  // The settings screen's version line; {0} is the version number.
  static inline const std::string VersionLabel = "v{0}\nTurret Merge\n\u00a9 Turret Merge Studio";

  // Test fixtures only: back to the values before the controller started.
  static void ResetForTests();
};
