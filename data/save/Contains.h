#pragma once
// The player's settings switches (kept in the device storage, read and
// written on every access) and the factors the boosts and abilities share
// with firing and earnings (process-wide, 0 while off).
#include "data/save/StoredFlag.h"
#include "data/save/StoredText.h"
#include "data/save/Version.h"

class Contains {
 public:
  static inline const StoredFlag IsSoundOn{"IsSoundOn", true};
  static inline const StoredFlag IsMusicOn{"IsMusicOn", true};
  static inline const StoredFlag IsBatteryOn{"IsBatteryOn", false};
  static inline const StoredFlag IsNotificationOn{"IsNotificationOn", true};
  // Decimal build version last dismissed on an update prompt.
  static inline const StoredText LastVersionUpdate{"VersionUpdate", Version::bundleVersion};

  static inline float SpeedUpTimes = 0;
  static inline float MultiRewardFromCoins = 0;
  static inline float MultiRewardFromLuckyWheel = 0;
  static inline float EquipmentPercentIncreaseDamage = 0;
  static inline float EquipmentPercentIncreaseCritRate = 0;
  static inline float EquipmentPercentIncreaseCritAmount = 0;
  // Experience the current player level needs.
  static inline int ExpNeedReach = 0;
  // Seconds after the end of today at which the retention notification fires.
  static inline int time_to_push = 36000;

  // Test fixtures only.
  static void ResetForTests();
};
