#pragma once
// The game scene's application controller: the frame rate, the level
// parameters, the clean-up cycle every 15 s, and what happens when the
// application goes to the background and comes back (last-online time,
// game time stopped, retention notifications).
#include <cstdint>
#include <string>

#include "data/enums/CurrencyEnums.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/routine/Routine.h"

class IDialog;
class LevelData;
class ItemNodeGroupData;
class Unit;
class RandomReward;
class RewardIcon;
namespace engine {
struct LocalNotification;
}

class ApplicationManager : public engine::SingletonBehaviour<ApplicationManager> {
 public:
  static constexpr double kCleanUpSeconds = 15.0;
  static constexpr int kRetentionId = 0;
  static constexpr int kRetentionLaterId = 1;
  static constexpr double kRetentionLaterSeconds = 172800.0;
  // Pooled objects destroyed per frame while the clean-up runs, so no frame stalls.
  static constexpr int kTrimPerFrame = 8;

  const LevelData* _LevelData = nullptr;
  const ItemNodeGroupData* _ItemNodeGroupData = nullptr;
  const Unit* _Unit = nullptr;
  const RandomReward* _RandomReward = nullptr;
  const RandomReward* _RandomTouchBox = nullptr;
  const RewardIcon* _RewardIcon = nullptr;
  static inline bool IsGameReady = false;
  bool IsDialogEnable = false;
  IDialog* _IDialog = nullptr;
  bool _IsUpdate = false;

  // The settable rules, copied into GameConfig at start.
  int DefaultNumberBaseActive = 1;
  int NumberBasePlusForEachLevel = 1;
  int MaxNumberBaseActiveForEarning = 15;
  int DiamondBuySpeedUp = 3;

  // Local time zone offset in seconds east of UTC at a moment; the system's by default.
  int64_t (*localOffsetSeconds)(int64_t unixSeconds) = &SystemLocalOffset;

  void LoadLevelParameter();
  // Weighted item levels of the reward box and the periodic box, keyed by the highest level made.
  int GetRandomItemReward() const;
  int GetRandomItemTouchBox() const;
  // Seconds until the retention notification (id 0): to 23:59:59 local today plus the push time.
  double RetentionDelaySeconds() const;
  void ScheduleRetentionNotifications();
  void CancelRetentionNotifications();
  // One pass of the clean-up (what the 15 s cycle runs); returns the pooled objects released.
  int CleanUpNow();
  int CleanUpCycles() const { return cleanUps_; }

  // --- dialogs and refusals ---------------------------------------------------
  // Closes the open dialog (its DisableHud) and records `dialog` as open.
  void SetDialog(IDialog* dialog);
  // Forgets `dialog` when it is the one recorded; the open flag clears in every case.
  void UnSetDialog(IDialog* dialog);
  void AlertNoAdsAvailable();
  // Pays (value, unit) in the currency when the balance covers it, compared as
  // amounts whatever their forms, and saves the balance. Ads pays nothing and
  // succeeds; Lock and any value outside the currencies fail.
  bool IsMinusCurrency(double value, int unit, CurrencyEnums::CurrencyId id);
  void AlertNotEnoughCurrency(CurrencyEnums::CurrencyId id);
  // "Reach level {level}" on the banner.
  void AlertLevelRequire(int level);
  // The banner's message, when the scene has a banner.
  void ShowMessage(const std::string& text);

  void Start() override;
  void OnApplicationPause(bool paused) override;

  static int64_t SystemLocalOffset(int64_t unixSeconds);

 protected:
  void OnSingletonAwake() override;
  void OnSingletonDestroy() override;

 private:
  engine::Routine CleanUpCycle();
  int cleanUps_ = 0;
};
